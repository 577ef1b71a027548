/*
 * Turns a score into a share text and, while the game has the focus, starts a routine that shows
 * it on the share sheet. The text travels through the message field, which the routine reads only
 * after the frame has ended, so another ShareScore before then replaces what is shown.
 */
#include "services/ShareManager.h"

#include "engine/base/Log.h"
#include "game/core/GameManager.h"
#include "services/ServiceLinks.h"
#include "services/ShareSheet.h"

std::string ShareManager::ComposeText(const std::string& shareScoreMessage, std::int32_t score, std::string_view area,
                                      std::string_view difficulty, const std::string& link) {
    const std::string number = std::to_string(score);
    std::string text;
    // Inserted digits are not scanned again: "X of X" with 12 becomes "12 of 12".
    for (const char c : shareScoreMessage) {
        if (c == 'X')
            text += number;
        else
            text += c;
    }
    text += "\nIn ";
    text += area;
    text += " on ";
    text += difficulty;
    text += "\n\n";
    text += link;
    return text;
}

void ShareManager::ShareScore(std::int32_t score, const std::string& screenShotPath) {
    GAME_URL = ServiceLinks::StoreWebLink();
    const GameManager* manager = GameManager::Instance();
    // Without a game manager the text falls back to Main and Easy.
    const Levels area = manager ? manager->selectedArea : Levels::Main;
    const LevelDifficulty difficulty = manager ? manager->selectedDifficulty : LevelDifficulty::Easy;
    message = ComposeText(shareScoreMessage, score, ToString(area), ToString(difficulty), GAME_URL);
    if (isFocus) StartRoutine(ShareAndroidScreenshot(screenShotPath));
}

void ShareManager::OnApplicationFocus(bool focused) { isFocus = focused; }

// The path is taken by value because the routine outlives the call that started it.
engine::Routine ShareManager::ShareAndroidScreenshot(std::string screenShotPath) {
    engine::EndOfFrame drawn;
    co_await drawn;
    if (ShareSheet* sheet = ShareSheet::Installed())
        sheet->Show({screenShotPath, "Share your high score", message}, OnShareResult);
    else
        engine::Log::Warning("[ShareManager] There is no share sheet to share with");
    // The open sheet holds the focus, so this lasts until the player returns; if the focus was
    // never lost it ends at once.
    engine::WaitUntil back{[this] { return isFocus; }};
    co_await back;
}

void ShareManager::OnShareResult(ShareResult result, const std::string& selectedApp) {
    engine::Log::Info("Share result: " + ToString(result) + ", selected app: " + selectedApp);
}
