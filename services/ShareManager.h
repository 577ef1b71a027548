#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

enum class ShareResult;

// Shares the last game's score: composes a short text (the score, the area
// and difficulty, the store link) and hands it with the game-over screenshot
// to the share sheet, while the game has the focus.
class ShareManager : public Singleton<ShareManager> {
public:
    static constexpr std::string_view FullName() { return "ShareManager"; }

    // Every capital "X" in it stands for the score.
    std::string shareScoreMessage = "Your score in Zorbly is X";
    // The store link; rebuilt by every ShareScore.
    std::string GAME_URL;

    // Composes the text and, when the game has the focus, opens the share
    // sheet with it and the file at `screenShotPath`. Without the focus the
    // request is dropped silently (the text is still composed).
    void ShareScore(std::int32_t score, const std::string& screenShotPath);

    // The platform's focus reports.
    void OnApplicationFocus(bool focused) override;

    // The text the last ShareScore composed.
    const std::string& Message() const { return message; }
    bool HasFocus() const { return isFocus; }

    // The share text: `shareScoreMessage` with the score for every "X", then
    // "\nIn <area> on <difficulty>\n\n" and the link.
    static std::string ComposeText(const std::string& shareScoreMessage, std::int32_t score, std::string_view area,
                                   std::string_view difficulty, const std::string& link);

private:
    // Opens the share sheet once the frame is drawn, then waits for the
    // player to come back to the game.
    engine::Routine ShareAndroidScreenshot(std::string screenShotPath);
    static void OnShareResult(ShareResult result, const std::string& selectedApp);

    std::string message;
    bool isFocus = false;
};
