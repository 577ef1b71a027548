/*
 * Drives ShareManager inside a headless engine and checks the text it composes and the moment the
 * share sheet opens. A recording sheet is installed in place of a visible one: it stores each
 * request with its callback, and a test plays the user by calling that callback. The sheet reads
 * the fixture's count of drawn frames through a pointer, which lets a test prove that a frame was
 * drawn before the sheet opened. The text rules are checked on their own, without an engine.
 */
#include "services/ShareManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/GameManager.h"
#include "services/ServiceLinks.h"
#include "services/ShareSheet.h"
#include "tests/services/ServiceWorld.h"

namespace {

using services_test::ServiceWorld;

// Keeps what it was asked to show and answers when told.
struct RecordingSheet : ShareSheet {
    struct Shown {
        ShareRequest request;
        ResultCallback onResult;
        int framesDrawn;
    };
    void Show(const ShareRequest& request, ResultCallback onResult) override {
        // A sheet with no counter attached records 0 drawn frames.
        shown.push_back({request, std::move(onResult), framesDrawn ? *framesDrawn : 0});
    }
    std::vector<Shown> shown;
    const int* framesDrawn = nullptr;
};

struct ShareWorld : ::testing::Test {
    void SetUp() override {
        sheet = std::make_shared<RecordingSheet>();
        ShareSheet::Install(sheet);
        auto& game = world.engine.CreateObject("GameManager").AddComponent<GameManager>();
        // The expected texts name these two choices: "In Village on Hard".
        game.selectedArea = Levels::Village;
        game.selectedDifficulty = LevelDifficulty::Hard;
        share = &world.engine.CreateObject("ShareManager").AddComponent<ShareManager>();
        // The count goes up once for each frame the engine draws, so 1 at the time of Show means
        // that the first frame was already drawn.
        world.engine.SetDrawer([this] { ++drawn; });
        sheet->framesDrawn = &drawn;
    }
    void TearDown() override { ShareSheet::Install(nullptr); }

    ServiceWorld world;
    std::shared_ptr<RecordingSheet> sheet;
    ShareManager* share = nullptr;
    int drawn = 0;
};

}  // namespace

TEST(ShareText, PutsTheScoreForEveryCapitalXThenTheSelectionAndTheLink) {
    struct Case {
        const char* message;
        int score;
        const char* area;
        const char* difficulty;
        const char* text;
    };
    // Both capitals in "X then X" become 5, while the small x in the last message stays. A message
    // without an X, such as "Well played!", leaves the score out altogether.
    const Case cases[] = {
        {"Your score in Zorbly is X", 120, "Village", "Hard", "Your score in Zorbly is 120\nIn Village on Hard\n\nL"},
        {"Your score in Zorbly is X", 0, "Egypt", "Easy", "Your score in Zorbly is 0\nIn Egypt on Easy\n\nL"},
        {"Well played!", 70, "Egypt", "VeryHard", "Well played!\nIn Egypt on VeryHard\n\nL"},
        {"X then X", 5, "Village", "Medium", "5 then 5\nIn Village on Medium\n\nL"},
        {"x marks the spot: X", -3, "Village", "Easy", "x marks the spot: -3\nIn Village on Easy\n\nL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShareManager::ComposeText(c.message, c.score, c.area, c.difficulty, "L"), c.text) << c.message;
}

TEST_F(ShareWorld, WithoutTheFocusTheTextIsComposedButNothingIsShared) {
    share->ShareScore(120, "/tmp/shot.png");
    // Several frames pass so that a share that was merely delayed would show up too.
    world.Frames(3);
    EXPECT_TRUE(sheet->shown.empty());
    EXPECT_EQ(share->GAME_URL, ServiceLinks::StoreWebLink());
    EXPECT_EQ(share->Message(), "Your score in Zorbly is 120\nIn Village on Hard\n\n" + ServiceLinks::StoreWebLink());
}

TEST_F(ShareWorld, WithTheFocusTheSheetOpensOnceTheFrameIsDrawnAndTheResultIsLogged) {
    world.engine.NotifyFocus(true);
    share->ShareScore(70, "/tmp/shot.png");
    // Nothing may open inside the call itself; the request waits for the frame to be drawn.
    EXPECT_TRUE(sheet->shown.empty());
    world.Frames(1);
    ASSERT_EQ(sheet->shown.size(), 1u);
    EXPECT_EQ(sheet->shown[0].framesDrawn, 1);
    EXPECT_EQ(sheet->shown[0].request.file, "/tmp/shot.png");
    EXPECT_EQ(sheet->shown[0].request.subject, "Share your high score");
    EXPECT_EQ(sheet->shown[0].request.text, share->Message());

    engine::ScopedLogCapture log;
    sheet->shown[0].onResult(ShareResult::Shared, "clipboard");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Share result: Shared, selected app: clipboard"));

    // Each press shares again.
    share->ShareScore(70, "/tmp/shot.png");
    world.Frames(1);
    EXPECT_EQ(sheet->shown.size(), 2u);
}
