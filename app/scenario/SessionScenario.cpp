#include "app/scenario/SessionScenario.h"

#include <charconv>
#include <sstream>

#include "app/session/GameView.h"
#include "app/scenario/ScreenPresser.h"
#include "engine/render/PngCodec.h"
#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Pressable.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/items/Bomb.h"
#include "game/items/Fruit.h"
#include "game/score/ScoreManager.h"
#include "game/snake/PlayerController.h"
#include "game/snake/PlayerInput.h"
#include "ui/framework/UIFrame.h"
#include "ui/screens/HUDPanel.h"
#include "ui/screens/LoadingWindow.h"
#include "ui/screens/ScreenFields.h"

namespace {

const char* const kFields[] = {"state", "activeLevel", "selectedArea", "selectedDifficulty", "score", "bestScore",
                               "length", "lastScore", "lastLength", "nodes", "headX", "headY", "direction",
                               "fruits", "bombs", "movementFrequency", "timeScale", "music", "gameTime", "frame",
                               "window", "panels", "history", "queue", "inputBlocked", "eyes", "quit", "levelIsLoaded", "showAdCounter", "highlight",
                               "screenshotPath"};

using UIFramework::ScreenId;

constexpr ScreenId kScreens[] = {ScreenId::LoadingWIndow, ScreenId::TitleWindow, ScreenId::GameOverWindow,
                                 ScreenId::HUDPanel, ScreenId::ControlsPanel, ScreenId::AreaSelectionWindow,
                                 ScreenId::LevelSelectionWindow, ScreenId::RateUsPopup, ScreenId::DailyWindow,
                                 ScreenId::RecordWindow};

std::optional<ScreenId> ParseScreen(const std::string& name) { return UIFramework::ParseScreenId(name); }

std::string ScreenName(ScreenId id) { return id == UIFramework::NoScreen ? "None" : UIFramework::ToString(id); }

template <class Entries>
std::string Names(const Entries& entries) {
    std::string names;
    for (const auto& entry : entries) {
        if (!names.empty()) names += ",";
        names += entry.Screen() ? ScreenName(entry.Screen()->ScreenId()) : std::string("None");
    }
    return names.empty() ? "None" : names;
}

// "SCREEN.FIELD" as the scene object the screen's field refers to.
engine::SceneObject* FieldObject(const std::string& path) {
    const auto dot = path.find('.');
    if (dot == std::string::npos) return nullptr;
    const auto screen = ParseScreen(path.substr(0, dot));
    if (!screen) return nullptr;
    auto* fields = dynamic_cast<ScreenFields*>(ScreenPresser::FindScreen(*screen));
    return fields ? fields->FieldObject(path.substr(dot + 1)) : nullptr;
}

std::optional<double> ParseNumber(const std::string& text) {
    std::istringstream in(text);
    double value = 0.0;
    if (!(in >> value) || !in.eof()) return std::nullopt;
    return value;
}

std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

PlayerController* Controller() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->player ? manager->player->GetComponent<PlayerController>() : nullptr;
}

int CountItems(engine::Engine& engine, bool bombs) {
    engine::SceneObject* pickups = engine.FindWithTag(Tags::pickupsParent);
    if (!pickups) return 0;
    int count = 0;
    for (engine::Transform* child : pickups->GetTransform().Children()) {
        engine::SceneObject& item = child->Owner();
        if (!item.ActiveInHierarchy()) continue;
        if (bombs ? item.GetComponent<Bomb>() != nullptr : item.GetComponent<Fruit>() != nullptr) ++count;
    }
    return count;
}

}  // namespace

std::optional<Levels> ParseArea(const std::string& name) {
    for (Levels area : {Levels::Main, Levels::Village, Levels::Egypt})
        if (ToString(area) == name) return area;
    return std::nullopt;
}

std::optional<LevelDifficulty> ParseDifficulty(const std::string& name) {
    for (LevelDifficulty d : {LevelDifficulty::Easy, LevelDifficulty::Medium, LevelDifficulty::Hard, LevelDifficulty::VeryHard})
        if (ToString(d) == name) return d;
    return std::nullopt;
}

bool SessionScenario::Command(const std::string& name, const std::vector<std::string>& args, std::string& error) {
    if (const auto handled = services_.Command(name, args, error)) return *handled;
    GameManager* manager = GameManager::Instance();
    auto one = [&](const char* what) {
        if (args.size() == 1) return true;
        error = name + " takes " + what;
        return false;
    };
    if (name == "seed") {
        if (!one("one whole number")) return false;
        std::uint32_t seed = 0;
        auto [ptr, ec] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), seed);
        if (ec != std::errc() || ptr != args[0].data() + args[0].size()) {
            error = "seed takes a whole number from 0 to 4294967295, not '" + args[0] + "'";
            return false;
        }
        session_.Engine().GetRandom().Seed(seed);
        return true;
    }
    if (name == "area") {
        if (!one("an area name (Village or Egypt)")) return false;
        const auto area = ParseArea(args[0]);
        if (!area || *area == Levels::Main) {
            error = "unknown area '" + args[0] + "' (Village or Egypt)";
            return false;
        }
        manager->selectedArea = *area;
        return true;
    }
    if (name == "difficulty") {
        if (!one("a difficulty name")) return false;
        const auto difficulty = ParseDifficulty(args[0]);
        if (!difficulty) {
            error = "unknown difficulty '" + args[0] + "' (Easy, Medium, Hard or VeryHard)";
            return false;
        }
        manager->selectedDifficulty = *difficulty;
        return true;
    }
    if (name == "start") {
        if (!args.empty()) {
            error = "start takes nothing (set area and difficulty first)";
            return false;
        }
        return session_.StartGame(&error);
    }
    if (name == "press") {
        if (args.empty() || args.size() > 2 || args[0].find('.') == std::string::npos) {
            error = "press takes SCREEN.NAME [ARG], e.g. press TitleWindow.OnPlay";
            return false;
        }
        const std::string& target = args[0];
        const auto screen = ParseScreen(target.substr(0, target.find('.')));
        if (!screen) {
            error = "unknown screen '" + target.substr(0, target.find('.')) + "'";
            return false;
        }
        ScreenPresser presser(session_.Pointers());
        engine::Pressable* button =
            presser.Find(*screen, target.substr(target.find('.') + 1), args.size() == 2 ? args[1] : "", error);
        return button && presser.Tap(*button, error);
    }
    if (name == "tap") {
        const auto x = args.size() == 2 ? ParseNumber(args[0]) : std::nullopt;
        const auto y = args.size() == 2 ? ParseNumber(args[1]) : std::nullopt;
        if (!x || !y) {
            error = "tap takes X Y, reference canvas units from the top-left (1080 x 1920)";
            return false;
        }
        ScreenPresser(session_.Pointers()).TapAt({static_cast<float>(*x), static_cast<float>(*y)});
        return true;
    }
    if (name == "arrow") {
        if (!one("a direction from 0 to 3")) return false;
        if (args[0].size() != 1 || args[0][0] < '0' || args[0][0] > '3') {
            error = "arrow takes 0 (left), 1 (up), 2 (right) or 3 (down), not '" + args[0] + "'";
            return false;
        }
        PlayerInput* input = manager->player ? manager->player->GetComponent<PlayerInput>() : nullptr;
        if (!input) {
            error = "there is no snake to steer yet (start a game first)";
            return false;
        }
        input->OnMobileArrowButton(args[0][0] - '0');
        return true;
    }
    if (name == "pause" || name == "resume") {
        // The score panel's own pause when it is up, so its buttons follow.
        const bool pause = name == "pause";
        auto* hud = dynamic_cast<HUDPanel*>(ScreenPresser::FindScreen(ScreenId::HUDPanel));
        if (hud && hud->Owner().ActiveInHierarchy() && hud->IsPaused() != pause)
            hud->OnPause();
        else if (pause)
            manager->PauseGame();
        else
            manager->UnpauseGame();
        return true;
    }
    if (name == "autoplay") {
        if (!one("on or off")) return false;
        if (args[0] != "on" && args[0] != "off") {
            error = "autoplay takes on or off, not '" + args[0] + "'";
            return false;
        }
        autoplay_ = args[0] == "on";
        return true;
    }
    if (name == "key") {
        if (!one("a key name")) return false;
        const engine::Key key = engine::KeyFromName(args[0]);
        if (key == engine::Key::Unknown) {
            error = "unknown key '" + args[0] + "' (e.g. Left, Right, Up, Down, W, A, S, D, Escape, P, Space)";
            return false;
        }
        input_->Handle(engine::PlatformEvent::KeyDown(key));
        input_->Handle(engine::PlatformEvent::KeyUp(key));
        return true;
    }
    if (name == "screenshot") {
        if (!one("a file name")) return false;
        if (!view_) {
            error = "screenshot needs drawing: run the script with --offscreen";
            return false;
        }
        const engine::Image board = view_->ReadBoard();
        std::string problem;
        if (board.Empty() || !engine::PngCodec::WriteFile(args[0], board, problem)) {
            error = "cannot write the screenshot: " + (problem.empty() ? std::string("nothing has been drawn yet") : problem);
            return false;
        }
        return true;
    }
    error = "unknown command '" + name + "'";
    return false;
}

void SessionScenario::AdvanceFrame() {
    if (autoplay_) pilot_.Drive(session_.Engine(), frameTime_);
    session_.Advance(frameTime_);
    // A window run's event pump does this; a headless one has none.
    if (input_ == &ownInput_) ownInput_.Update();
}

std::optional<std::string> SessionScenario::Field(const std::string& name) {
    GameManager* manager = GameManager::Instance();
    ScoreManager* score = ScoreManager::Instance();
    engine::Engine& engine = session_.Engine();
    PlayerController* controller = Controller();
    if (name.rfind("prefs.", 0) == 0) {
        const std::string key = name.substr(6);
        if (!session_.Preferences().HasKey(key)) return std::string("none");
        return std::to_string(session_.Preferences().GetInt(key, 0));
    }
    if (name == "log") {
        std::string all;
        for (const auto& line : session_.LogLines().Lines()) all += line.text + "\n";
        return all;
    }
    if (auto value = services_.Field(name)) return value;
    if (name == "quit") return std::string(engine.HasQuit() ? "true" : "false");
    if (!manager) return std::nullopt;
    UIFramework::UIFrame* frame = manager->Frame().Get();
    if (name == "window") return frame ? ScreenName(frame->CurrentWindow()) : std::string("None");
    if (name == "panels") {
        std::string names;
        for (ScreenId id : kScreens)
            if (frame && frame->IsPanelOpen(id)) names += (names.empty() ? "" : ",") + ScreenName(id);
        return names.empty() ? std::string("None") : names;
    }
    if (name == "history") return frame ? Names(frame->WindowHistory()) : std::string("None");
    if (name == "queue") return frame ? Names(frame->WindowQueue()) : std::string("None");
    if (name == "inputBlocked") return std::string(ScreenPresser::InputBlocked() ? "true" : "false");
    if (name == "eyes") {
        auto* loading = dynamic_cast<LoadingWindow*>(ScreenPresser::FindScreen(ScreenId::LoadingWIndow));
        return std::to_string(loading && loading->Owner().ActiveInHierarchy() ? loading->EyesShown() : 0);
    }
    if (name == "highlight") {
        engine::Pressable* lit = input_->Navigator().Highlighted();
        return lit ? lit->Owner().Name() : std::string("None");
    }
    if (name == "levelIsLoaded") return std::string(manager->LevelIsLoaded() ? "true" : "false");
    if (name == "showAdCounter") return std::to_string(manager->ShowAdCounter());
    if (name == "screenshotPath") return manager->ScreenShotPath().empty() ? std::string("none") : manager->ScreenShotPath();
    for (const char* kind : {"text.", "interactable.", "active."}) {
        const std::string prefix(kind);
        if (name.rfind(prefix, 0) != 0) continue;
        engine::SceneObject* object = FieldObject(name.substr(prefix.size()));
        if (!object) return std::nullopt;
        if (prefix == "active.") return std::string(object->ActiveInHierarchy() ? "true" : "false");
        if (prefix == "interactable.") {
            auto* pressable = object->GetComponent<engine::Pressable>();
            if (!pressable) return std::nullopt;
            return std::string(pressable->IsInteractable() ? "true" : "false");
        }
        auto* text = object->GetComponent<engine::Text>();
        if (!text) return std::nullopt;
        return text->GetText();
    }
    if (name == "state") return ToString(manager->gameState);
    if (name == "activeLevel") return ToString(manager->activeLevel);
    if (name == "selectedArea") return ToString(manager->selectedArea);
    if (name == "selectedDifficulty") return ToString(manager->selectedDifficulty);
    if (name == "score") return std::to_string(score ? score->CurrentScore() : 0);
    if (name == "bestScore") return std::to_string(score ? score->BestScore() : 0);
    if (name == "length") return std::to_string(score ? score->SnakeLength() : 0);
    if (name == "lastScore") return std::to_string(score ? score->lastCurrentScore : 0);
    if (name == "lastLength") return std::to_string(score ? score->lastSnakeLength : 0);
    if (name == "nodes") return std::to_string(controller ? controller->Nodes().size() : 0);
    if (name == "headX" || name == "headY") {
        if (!controller || controller->Nodes().empty() || !controller->Nodes()[0]) return std::string("none");
        const glm::vec3 head = controller->Nodes()[0]->Position();
        return Number(name == "headX" ? head.x : head.y);
    }
    if (name == "direction") return controller ? ToString(controller->direction) : std::string("none");
    if (name == "fruits") return std::to_string(CountItems(engine, false));
    if (name == "bombs") return std::to_string(CountItems(engine, true));
    if (name == "movementFrequency") return controller ? Number(controller->movementFrequency) : std::string("none");
    if (name == "timeScale") return Number(engine.TimeScale());
    if (name == "music") return ToString(SoundManager::MusicType());
    if (name == "gameTime") return Number(engine.GetTime().time);
    if (name == "frame") return std::to_string(engine.GetTime().frameCount);
    return std::nullopt;
}

std::map<std::string, std::string> SessionScenario::AllFields() {
    std::map<std::string, std::string> all;
    for (const char* field : kFields)
        if (auto value = Field(field)) all[field] = *value;
    services_.AddFields(all);
    return all;
}
