/*
 * Fills the window's texts from the daily game and the player's record, once when the properties
 * are set and then again on a repeating timer. Play closes the window and starts the day's game,
 * while Watch and Race share one fetch whose progress goes to the status line. Without a daily
 * game, filling, playing and fetching do nothing.
 */
#include "ui/screens/DailyWindow.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/daily/DailyGame.h"
#include "game/record/PlayerRecordKeeper.h"
#include "ui/framework/UIFrame.h"

using UIFramework::ScreenId;

namespace {
constexpr float kCountdownRefresh = 30.0f;

std::string DifficultyName(LevelDifficulty difficulty) {
    return difficulty == LevelDifficulty::VeryHard ? std::string("Very hard") : ToString(difficulty);
}
}  // namespace

// Whole minutes, rounded down: 18120 seconds give 18120 / 3600 = 5 hours and 302 % 60 = 2 minutes,
// so "5 h 02 min". Anything below 60, negative values included, takes the short text.
std::string DailyWindow::Countdown(std::int64_t seconds) {
    if (seconds < 60) return "under a minute";
    char text[32];
    std::snprintf(text, sizeof text, "%lld h %02lld min", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60));
    return text;
}

void DailyWindow::OnPropertiesSet() {
    AWindowController::OnPropertiesSet();
    if (engine::Text* text = statusText.Get()) text->SetText("");
    Fill();
    StartRoutine(KeepCountdown());
}

void DailyWindow::Fill() {
    const DailyGame* daily = DailyGame::Instance();
    if (!daily) return;
    // One copy serves the date, the board and the best lookup, so all three describe the same day.
    const DailyChallenge challenge = daily->Challenge();
    if (engine::Text* text = dateText.Get()) text->SetText(challenge.date);
    if (engine::Text* text = boardText.Get())
        text->SetText(ToString(challenge.area) + ", " + DifficultyName(challenge.difficulty));
    if (engine::Text* text = bestText.Get()) {
        const PlayerRecordKeeper* keeper = Owner().GetEngine().FindActiveBehaviour<PlayerRecordKeeper>();
        const PlayerRecordStore* store = keeper ? keeper->Store() : nullptr;
        std::string best = "Not played yet";
        if (store) {
            const auto& days = store->Record().dailyBest;
            // Bests are keyed by the challenge's date, so a new day starts at "Not played yet"; a
            // missing keeper or store reads the same.
            if (const auto found = days.find(challenge.date); found != days.end())
                best = "Your best: length " + std::to_string(found->second);
        }
        text->SetText(best);
    }
    if (engine::Text* text = nextText.Get()) text->SetText("Next challenge in " + Countdown(daily->SecondsToNext()));
}

engine::Routine DailyWindow::KeepCountdown() {
    for (;;) {
        co_await engine::WaitSeconds{kCountdownRefresh};
        // Refills everything, not just the countdown, so a window left open past the change of day
        // also gets the new date, board and best.
        Fill();
    }
}

void DailyWindow::OnPlay() {
    DailyGame* daily = DailyGame::Instance();
    if (!daily) return;
    const GameManager* manager = GameManager::Instance();
    // Checked before closing, so a refused press leaves the window open.
    if (manager && (manager->gameState == GameState::Playing || manager->gameState == GameState::Paused)) return;
    if (UIFramework::UIFrame* frame = Frame()) frame->CloseWindow(ScreenId::DailyWindow);
    daily->Play();
}

void DailyWindow::OnWatch() { Fetch(DailyGame::Request::Watch); }
void DailyWindow::OnRace() { Fetch(DailyGame::Request::Race); }

void DailyWindow::Fetch(DailyGame::Request request) {
    DailyGame* daily = DailyGame::Instance();
    if (!daily) return;
    // The callback holds the text's reference instead of this window and tests it when words
    // arrive, so a late answer needs no living window.
    const engine::Ref<engine::Text> status = statusText;
    daily->Fetch(request, [status](const std::string& words) {
        if (engine::Text* text = status.Get()) text->SetText(words);
    });
}

void DailyWindow::OnBack() {
    if (UIFramework::UIFrame* frame = Frame()) {
        frame->CloseWindow(ScreenId::DailyWindow);
        frame->OpenWindow(ScreenId::TitleWindow);
    }
}

// A known name whose reference is unset also gives null, since Owner is reached only through a set
// one.
engine::SceneObject* DailyWindow::FieldObject(std::string_view name) const {
    if (name == "dateText" && dateText) return &dateText->Owner();
    if (name == "boardText" && boardText) return &boardText->Owner();
    if (name == "bestText" && bestText) return &bestText->Owner();
    if (name == "nextText" && nextText) return &nextText->Owner();
    if (name == "statusText" && statusText) return &statusText->Owner();
    return nullptr;
}
