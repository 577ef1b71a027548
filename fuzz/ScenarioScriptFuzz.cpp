// Runs arbitrary bytes as a scenario script in a headless session that saves
// nothing. Whatever the script says, the run must end with a verdict and
// nothing may crash. Game time is bounded: after a budget of frames the
// session stands still, so scripts that wait an hour cost no more than
// short ones.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/SessionScenario.h"
#include "app/session/GameSession.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr int kFrameBudget = 400;
constexpr float kFrameTime = 0.25f;

// The session's scenario target, with frames counted and the frame time fixed.
class BudgetedScenario final : public ScenarioTarget {
public:
    explicit BudgetedScenario(GameSession& session) : inner_(session, kFrameTime) {}

    bool Command(const std::string& name, const std::vector<std::string>& args, std::string& error) override {
        return inner_.Command(name, args, error);
    }
    std::optional<std::string> Field(const std::string& name) override { return inner_.Field(name); }
    std::map<std::string, std::string> AllFields() override { return inner_.AllFields(); }
    void AdvanceFrame() override {
        if (frames_++ < kFrameBudget) inner_.AdvanceFrame();
    }
    float FrameTime() const override { return kFrameTime; }
    void SetFrameTime(float) override {}

private:
    SessionScenario inner_;
    int frames_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::DiscardLog();
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    SessionOptions options;
    options.levelData = fuzz_support::Asset("levels/levels.json");
    options.uiSettings = fuzz_support::Asset("ui/UISettings.json");
    options.servicesConfig = fuzz_support::Asset("services/services.json");
    options.echoLog = false;
    GameSession session(options);
    BudgetedScenario target(session);
    std::ostringstream out;
    const int verdict = ScenarioRunner(target, out).Run(script, "fuzz.scn");
    if (verdict != 0 && verdict != 1) std::abort();
    return 0;
}
