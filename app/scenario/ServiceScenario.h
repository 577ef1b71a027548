#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

class GameSession;
class GameView;
class InputMapper;
class ServiceOverlay;

// The scenario commands and fields of the phone's services, for a session
// whose services are the desktop's own (ServiceRig).
//
// Commands:
//   press OVERLAY.NAME [ARG]  taps, through the canvas's pointer path, the
//                             centre of a button of an open service overlay:
//                             SignInPrompt (SignIn, NotNow), ShareSheet (Copy,
//                             Save, Email, Open, Cancel), Leaderboards (Close,
//                             Tab N), Advert (Close)
//   focus on|off              the platform's focus report
//   service WHAT [ARGS]       asks a service directly, as the screens will:
//                             share (the last game's score and screenshot),
//                             signin (prompt-once), signin-always, signout,
//                             post N BOARD (BOARD a GPGSIds name), leaderboards,
//                             advert, contact (the contact mail), developer,
//                             store
//   capture FILE              writes the whole drawn viewport as PNG
//                             (offscreen runs)
// Fields: url, shareText, shareFile, shares, signedIn, leaderboard.ID (ID a
// GPGSIds name or a board identifier; empty when the player has no score
// there), adsShown, adReady, overlay (the topmost, None when none),
// clipboard, mails (mails composed), shareStatus (what the open share sheet
// says).
class ServiceScenario {
public:
    ServiceScenario(GameSession& session, GameView* view, InputMapper* input)
        : session_(session), view_(view), input_(input) {}

    // Runs the command when it is one of these; nothing when it is not.
    std::optional<bool> Command(const std::string& name, const std::vector<std::string>& args, std::string& error);
    std::optional<std::string> Field(const std::string& name);
    void AddFields(std::map<std::string, std::string>& all);

private:
    bool Service(const std::vector<std::string>& args, std::string& error);
    bool Tap(ServiceOverlay& overlay, const std::string& name, const std::string& argument, std::string& error);

    GameSession& session_;
    GameView* view_;
    InputMapper* input_;
};
