/*
 * Adds script commands and fields for the game's services: sign-in, sharing, leaderboards,
 * adverts, mail and links. Command handles overlay taps, focus changes, captures and service
 * calls, and leaves names it does not know to its caller. Service calls go to the game's own
 * manager instances, while Field reads their effects back, mostly from the session's ServiceRig. A
 * script can therefore trigger a service, press the overlay it opens and then check what was
 * recorded.
 */
#include "app/scenario/ServiceScenario.h"

#include <algorithm>
#include <charconv>

#include "app/session/GameSession.h"
#include "app/session/GameView.h"
#include "app/session/InputMapper.h"
#include "app/session/ServiceRig.h"
#include "engine/core/Engine.h"
#include "engine/platform/Renderer.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasInput.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/score/ScoreManager.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/RecordingDesktopShell.h"
#include "services/AdsManager.h"
#include "services/GPGAuth.h"
#include "services/GPGLeaderboards.h"
#include "services/GPGSIds.h"
#include "services/SendEmailScript.h"
#include "services/ServiceConfig.h"
#include "services/ServiceLinks.h"
#include "services/ServicePlatform.h"
#include "services/ShareManager.h"
#include "services/local/HouseAdvertService.h"
#include "services/local/LocalGameServicesClient.h"
#include "services/local/LocalShareSheet.h"
#include "services/local/ServiceOverlay.h"
#include "services/local/ShareSheetOverlay.h"

namespace {

// The overlay names that make a press belong to this class; a press on any other name is left to
// the caller.
const char* const kOverlays[] = {"SignInPrompt", "ShareSheet", "Leaderboards", "Advert"};
// The fields AddFields collects. The "leaderboard." fields are left out because their names depend
// on a board.
const char* const kFields[] = {"url",     "shareText", "shareFile", "shares",    "signedIn", "adsShown",
                               "adReady", "overlay",   "clipboard", "mails", "shareStatus"};

std::string Bool(bool value) { return value ? "true" : "false"; }

// The board named by a GPGSIds constant or by its identifier; empty when none.
std::string BoardId(const std::string& name) {
    for (const GPGSIds::Board& board : GPGSIds::All())
        if (name == board.name || name == *board.id) return *board.id;
    return {};
}

}  // namespace

// The result has three states: nothing means the command is not one of these and may be tried
// elsewhere, false means it is but failed with an error, and true means it was carried out.
std::optional<bool> ServiceScenario::Command(const std::string& name, const std::vector<std::string>& args,
                                             std::string& error) {
    if (name == "press") {
        if (args.empty()) return std::nullopt;
        const std::string& target = args[0];
        const auto dot = target.find('.');
        // Without a dot the whole word is taken, since substr accepts npos as a length.
        // "ShareSheet" alone is thus recognised as an overlay and gets the usage error below
        // rather than being passed on.
        const std::string overlayName = target.substr(0, dot);
        if (std::find(std::begin(kOverlays), std::end(kOverlays), overlayName) == std::end(kOverlays))
            return std::nullopt;
        if (dot == std::string::npos || args.size() > 2) {
            error = "press takes OVERLAY.NAME and at most one argument, e.g. press ShareSheet.Copy";
            return false;
        }
        ServiceOverlay* overlay = ServiceOverlay::Find(overlayName);
        if (!overlay) {
            error = "the " + overlayName + " overlay is not open";
            return false;
        }
        // "press ShareSheet.Copy" arrives here as overlay ShareSheet, button Copy and an empty
        // argument.
        return Tap(*overlay, target.substr(dot + 1), args.size() == 2 ? args[1] : std::string(), error);
    }
    if (name == "focus") {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
            error = "focus takes on or off";
            return false;
        }
        const bool on = args[0] == "on";
        // The engine and the input mapper are told separately, so both see the same change of
        // focus; a session without a mapper only tells the engine.
        session_.Engine().NotifyFocus(on);
        if (input_)
            input_->Handle(engine::PlatformEvent::Simple(on ? engine::PlatformEventType::FocusGained
                                                            : engine::PlatformEventType::FocusLost));
        return true;
    }
    if (name == "service") return Service(args, error);
    if (name == "capture") {
        if (args.size() != 1) {
            error = "capture takes a file name";
            return false;
        }
        // Without a view nothing is drawn, so there would be no pixels to read.
        if (!view_) {
            error = "capture needs drawing: run the script with --offscreen";
            return false;
        }
        const engine::Viewport& viewport = view_->GetViewport();
        // Reads back what the renderer already holds; no new frame is drawn for the capture.
        const engine::Image image = session_.Renderer().ReadPixels(0, 0, viewport.width, viewport.height);
        std::string problem;
        // An empty image skips the write and leaves problem empty, which is how the message below
        // tells an undrawn picture from a failed file.
        if (image.Empty() || !engine::PngCodec::WriteFile(args[0], image, problem)) {
            error = "cannot write the capture: " + (problem.empty() ? std::string("nothing has been drawn yet") : problem);
            return false;
        }
        return true;
    }
    return std::nullopt;
}

// Presses an overlay's button through the pointer path instead of calling its handler, so covering
// and disabled states count. Each failed check returns before any pointer event is sent.
bool ServiceScenario::Tap(ServiceOverlay& overlay, const std::string& name, const std::string& argument,
                          std::string& error) {
    const std::string shown = std::string(overlay.OverlayName()) + "." + name + (argument.empty() ? "" : " " + argument);
    engine::Button* button = overlay.ShownButton(name, argument);
    if (!button) {
        error = "the " + std::string(overlay.OverlayName()) + " overlay shows no button " + name +
                (argument.empty() ? "" : " " + argument);
        return false;
    }
    // The rectangle is x, y, width and height, so half the size is added to reach the middle. The
    // button has to carry a RectTransform, as the result is used without a test.
    const glm::vec4 rect = button->Owner().GetComponent<engine::RectTransform>()->ViewportRect();
    const glm::vec2 centre{rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f};
    // A local CanvasInput serves the raycast and both pointer events, so the up meets the same
    // pointer state as the down.
    engine::CanvasInput canvas(session_.Engine());
    // Tested before IsInteractable, so a disabled button under another object is reported as
    // covered.
    if (canvas.Raycast(centre).pressable != button) {
        error = "a tap on " + shown + " does not reach it: something covers it";
        return false;
    }
    if (!button->IsInteractable()) {
        error = "the button " + shown + " cannot be pressed now";
        return false;
    }
    canvas.PointerDown(0, centre);
    canvas.PointerUp(0, centre);
    return true;
}

bool ServiceScenario::Service(const std::vector<std::string>& args, std::string& error) {
    const std::string what = args.empty() ? std::string() : args[0];
    // The count includes the action itself: "post 120 BOARD" has three words, every other action
    // one. No words at all fail the test too and print the usage.
    const std::size_t expected = what == "post" ? 3 : 1;
    if (args.size() != expected) {
        error = "service takes share, signin, signin-always, signout, post N BOARD, leaderboards, advert, contact, "
                "developer or store";
        return false;
    }
    if (what == "share") {
        const GameManager* manager = GameManager::Instance();
        const ScoreManager* score = ScoreManager::Instance();
        ShareManager* share = ShareManager::Instance();
        // All three are needed at once: the score, the path of the screenshot and the manager that
        // shares them.
        if (!manager || !score || !share) {
            error = "the game's managers are missing";
            return false;
        }
        share->ShareScore(score->lastCurrentScore, manager->ScreenShotPath());
        return true;
    }
    // Fetched for the sign-in actions only; the others do not look at it.
    GPGAuth* auth = GPGAuth::Instance();
    if (what == "signin" || what == "signin-always" || what == "signout") {
        if (!auth) {
            error = "there is no GPGAuth";
            return false;
        }
        // The two sign-in words differ in the method they call: SignInOnce for the first, SignIn
        // for signin-always.
        if (what == "signin") auth->SignInOnce();
        if (what == "signin-always") auth->SignIn();
        if (what == "signout") auth->SignOut();
        return true;
    }
    if (what == "post") {
        std::int32_t value = 0;
        const auto [end, ec] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), value);
        // The whole word must be a number that fits 32 bits: "12x" stops early, and 3000000000 is
        // out of range.
        if (ec != std::errc() || end != args[1].data() + args[1].size()) {
            error = "post takes a whole number, not '" + args[1] + "'";
            return false;
        }
        // A board can be given by constant name or identifier; a word matching neither is posted
        // as it stands.
        const std::string board = BoardId(args[2]);
        if (GPGLeaderboards* boards = GPGLeaderboards::Instance())
            boards->PostScore(value, board.empty() ? args[2] : board);
        return true;
    }
    // From here on a manager that does not exist is passed over and the command still succeeds, as
    // with post above; only share and the sign-in actions report one as an error.
    if (what == "leaderboards") {
        if (GPGLeaderboards* boards = GPGLeaderboards::Instance()) boards->ShowLeaderboardUI();
        return true;
    }
    if (what == "advert") {
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd();
        return true;
    }
    if (what == "contact") {
        if (SendEmailScript* mail = SendEmailScript::Instance())
            mail->SendEmail("Zorbly Player Email", "Tell us your opinion: \n\n", ServiceConfig::Current().supportEmail);
        return true;
    }
    if (what == "developer") {
        ServiceLinks::OpenDeveloperPage();
        return true;
    }
    if (what == "store") {
        ServiceLinks::OpenStore();
        return true;
    }
    // Reached by a single unknown word; an unknown word with more words after it has already
    // failed the count.
    error = "unknown service '" + what + "'";
    return false;
}

// Nothing means the name is no field of this class, while an empty string is a known field without
// a value at present, such as a board on which the profile has no score.
std::optional<std::string> ServiceScenario::Field(const std::string& name) {
    ServiceRig& rig = session_.Services();
    if (name.rfind("leaderboard.", 0) == 0) {
        // The prefix "leaderboard." is 12 characters long, so the rest of the name is the board,
        // by constant name or identifier.
        const std::string board = BoardId(name.substr(12));
        const auto best = rig.GameServices().Leaderboards().Best(board, rig.GameServices().Profile().Name());
        return best ? std::to_string(*best) : std::string();
    }
    if (name == "url") return ServicePlatform::LastUrl();
    if (name == "shareText") {
        const ShareManager* share = ShareManager::Instance();
        return share ? share->Message() : std::string();
    }
    if (name == "shareFile") return rig.ShareSheet().LastRequest().file;
    if (name == "shares") return std::to_string(rig.ShareSheet().Opened());
    if (name == "signedIn") {
        const GPGAuth* auth = GPGAuth::Instance();
        return Bool(auth && auth->IsAuthenticated());
    }
    if (name == "adsShown") return std::to_string(rig.Adverts().Shown());
    if (name == "adReady") return Bool(rig.Adverts().IsReady());
    if (name == "overlay") {
        // "None" stands for no open overlay, so scripts can compare against a word.
        const ServiceOverlay* top = ServiceOverlay::Topmost();
        return top ? std::string(top->OverlayName()) : std::string("None");
    }
    // The recorded window and shell may be absent; the clipboard then reads as empty and the mails
    // as 0.
    if (name == "clipboard") return rig.RecordedWindow() ? rig.RecordedWindow()->ClipboardText() : std::string();
    if (name == "mails") return std::to_string(rig.RecordedShell() ? rig.RecordedShell()->Mails().size() : 0);
    if (name == "shareStatus") {
        // With the share sheet closed, Find gives null and the cast passes it through, so the
        // status is empty.
        const auto* sheet = dynamic_cast<const ShareSheetOverlay*>(ServiceOverlay::Find("ShareSheet"));
        return sheet ? sheet->Status() : std::string();
    }
    return std::nullopt;
}

// Goes through Field, so a dump and a single lookup agree. A new field needs both a branch there
// and an entry in kFields; a listed name that Field does not know is left out, and an entry
// already in the map is overwritten.
void ServiceScenario::AddFields(std::map<std::string, std::string>& all) {
    for (const char* field : kFields)
        if (auto value = Field(field)) all[field] = *value;
}
