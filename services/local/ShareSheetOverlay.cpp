/*
 * Shows a sheet for sharing a text and a picture, and reports the outcome to its caller once. Open
 * builds the widgets and checks the picture file; while that file is still being written, OnFrame
 * repeats the check, which then either enables the picture's buttons and thumbnail or says why it
 * cannot be shared. Copying and saving keep the sheet open and remember a target through Done,
 * whereas mailing and opening hand over to another application and end through Finish. Cancel also
 * ends through Finish, reporting any remembered target as shared. If the sheet is destroyed
 * without Finish, OnDestroyed reports the result as unknown.
 */
#include "services/local/ShareSheetOverlay.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/DesktopShell.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Window.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "services/CapturedTexture.h"
#include "services/ScreenShotter.h"
#include "services/SendEmailScript.h"
#include "services/ServicePlatform.h"
#include "services/local/OverlayWidgets.h"

namespace {

constexpr glm::vec2 kThumbnail{420.0f, 560.0f};
// On the 1920 x 1080 canvas this leaves a margin of 110 units at each side and 40 above and below.
constexpr glm::vec2 kLandscapePanel{1700.0f, 1000.0f};
// Used for both the frame and the thumbnail, so the picture stays centred in its frame.
constexpr glm::vec2 kLandscapeThumbnailAt{-560.0f, 20.0f};

}  // namespace

ShareSheetOverlay& ShareSheetOverlay::Open(engine::Engine& engine, const ShareRequest& request,
                                           ShareSheet::ResultCallback onResult) {
    engine::SceneObject& root = MakeRoot(engine, "ShareSheet", 0.6f);
    auto& sheet = root.AddComponent<ShareSheetOverlay>();
    sheet.request_ = request;
    // Whoever opens the sheet gets exactly one call, from Finish or else from OnDestroyed.
    sheet.onResult_ = std::move(onResult);

    // In portrait the picture and the text stand side by side over the
    // buttons; in landscape the buttons stand in a column on the right.
    engine::SceneObject& panel = OverlayWidgets::Panel(root, "Panel", {1000.0f, 1560.0f}, {0.0f, 0.0f}).Owner();
    OverlayWidgets::PlaceLandscape(panel, {0.0f, 0.0f}, kLandscapePanel);
    OverlayWidgets::PlaceLandscape(OverlayWidgets::Label(panel, "Subject", request.subject, {900.0f, 90.0f}, {0.0f, 690.0f}, 60.0f),
                   {0.0f, 420.0f}, glm::vec2(1600.0f, 90.0f));
    // 16 units more each way make the frame 436 x 576 around the 420 x 560 thumbnail, a border of
    // 8 on each side.
    OverlayWidgets::PlaceLandscape(OverlayWidgets::Panel(panel, "Frame", kThumbnail + glm::vec2(16.0f), {-230.0f, 320.0f},
                                         {0.05f, 0.06f, 0.1f, 1.0f}),
                   kLandscapeThumbnailAt);
    auto& thumbnail = OverlayWidgets::Picture(panel, "Thumbnail", engine::Sprite{}, kThumbnail, {-230.0f, 320.0f});
    OverlayWidgets::PlaceLandscape(thumbnail, kLandscapeThumbnailAt);
    sheet.thumbnail_ = thumbnail.RefAs<engine::CanvasImage>();
    // Stays off until ShowPicture has a sprite for it, so only the dark frame shows meanwhile.
    sheet.thumbnail_->SetEnabled(false);
    auto& text = OverlayWidgets::Label(panel, "Text", request.text, {440.0f, 560.0f}, {250.0f, 320.0f}, 34.0f,
                                       OverlayWidgets::kSoftText);
    OverlayWidgets::PlaceLandscape(text, {-40.0f, 20.0f}, glm::vec2(500.0f, 560.0f));
    text.SetAlignment(engine::TextAlign::Left);
    text.SetVerticalAlignment(engine::VerticalAlign::Top);
    auto& status = OverlayWidgets::Label(panel, "Status", "", {900.0f, 120.0f}, {0.0f, -30.0f}, 38.0f,
                                         OverlayWidgets::kSoftText);
    OverlayWidgets::PlaceLandscape(status, {-300.0f, -370.0f}, glm::vec2(1000.0f, 120.0f));
    sheet.statusLabel_ = status.RefAs<engine::Text>();

    engine::Ref<ShareSheetOverlay> self = sheet.RefAs<ShareSheetOverlay>();
    // The click handlers hold a reference rather than a plain pointer, so a click that arrives
    // after the sheet is gone does nothing.
    const auto bind = [self](void (ShareSheetOverlay::*action)()) {
        return [self, action] {
            if (ShareSheetOverlay* me = self.Get()) (me->*action)();
        };
    };
    const glm::vec2 size{430.0f, 130.0f};
    // Rows are 150 apart and buttons 130 high, which leaves gaps of 20: row 0 lies at y = 250 and
    // row 3 at -200, above Cancel at -380.
    const auto column = [](int row) { return glm::vec2(560.0f, 250.0f - 150.0f * static_cast<float>(row)); };
    auto& copy = OverlayWidgets::Button(panel, "ShareSheet.Copy", "", "Copy text", size, {-230.0f, -200.0f},
                                        bind(&ShareSheetOverlay::Copy));
    OverlayWidgets::PlaceLandscape(copy, column(0));
    // Copy needs no picture, so it is a default that stays pressable while Save and Open are
    // disabled.
    sheet.SetDefaultButton(copy);
    auto& save = OverlayWidgets::Button(panel, "ShareSheet.Save", "", "Save picture", size, {230.0f, -200.0f},
                                        bind(&ShareSheetOverlay::Save));
    OverlayWidgets::PlaceLandscape(save, column(1));
    sheet.save_ = save.RefAs<engine::Button>();
    // No reference to this button is kept, because it is not disabled with the picture's buttons:
    // mail can go out with the text alone.
    OverlayWidgets::PlaceLandscape(OverlayWidgets::Button(panel, "ShareSheet.Email", "", "E-mail", size, {-230.0f, -360.0f},
                                          bind(&ShareSheetOverlay::Email)),
                   column(2));
    auto& open = OverlayWidgets::Button(panel, "ShareSheet.Open", "", "Open picture", size, {230.0f, -360.0f},
                                        bind(&ShareSheetOverlay::OpenPicture));
    OverlayWidgets::PlaceLandscape(open, column(3));
    sheet.open_ = open.RefAs<engine::Button>();
    engine::Button& cancel = OverlayWidgets::Button(panel, "ShareSheet.Cancel", "", "Cancel", {600.0f, 130.0f},
                                                    {0.0f, -600.0f}, bind(&ShareSheetOverlay::Cancel), OverlayWidgets::kQuiet);
    OverlayWidgets::PlaceLandscape(cancel, {560.0f, -380.0f});
    std::vector<engine::Text*> cancelLabel;
    cancel.Owner().GetComponentsInChildren(cancelLabel);
    // Button returns only the button, so its label is looked up among the children. front() relies
    // on OverlayWidgets::Button having created that label.
    sheet.closeLabel_ = cancelLabel.front()->RefAs<engine::Text>();
    // Must follow the assignments of the thumbnail, status label and buttons, which it updates.
    // Called here, it gives the sheet its right state before the first OnFrame.
    sheet.CheckPicture();
    // The sheet has the player's attention now, not the game.
    engine.NotifyFocus(false);
    return sheet;
}

const std::string& ShareSheetOverlay::Status() const { return status_; }

void ShareSheetOverlay::SetStatus(const std::string& text) {
    status_ = text;
    if (statusLabel_) statusLabel_->SetText(text);
}

void ShareSheetOverlay::OnFrame() {
    // Polling stops by itself once CheckPicture has settled on Ready or Missing.
    if (picture_ == Picture::Waiting) CheckPicture();
}

void ShareSheetOverlay::CheckPicture() {
    const std::string& file = request_.file;
    std::string reason;
    // With no active ScreenShotter to ask, this value stands and the file on disk alone decides.
    CaptureWriter::FileState state = CaptureWriter::FileState::NotQueued;
    if (file.empty()) {
        reason = "no picture was saved at the game over";
    } else if (ScreenShotter* shotter = Owner().GetEngine().FindActiveBehaviour<ScreenShotter>()) {
        state = shotter->FileStateOf(file, reason);
    }
    // `picture_` is left as it is here, so OnFrame asks again on the next frame.
    if (state == CaptureWriter::FileState::Writing) {
        SetStatus("Preparing the picture...");
        if (save_) save_->SetInteractable(false);
        if (open_) open_->SetInteractable(false);
        return;
    }
    std::error_code error;
    // A reason given by the ScreenShotter takes precedence over this one. With the error_code
    // overload, a path that cannot be examined counts as missing instead of throwing.
    if (reason.empty() && !std::filesystem::is_regular_file(file, error)) reason = "the file " + file + " is missing";
    if (!reason.empty()) {
        picture_ = Picture::Missing;
        if (save_) save_->SetInteractable(false);
        if (open_) open_->SetInteractable(false);
        SetStatus("The picture cannot be shared (" + reason + "). You can still share the text.");
        return;
    }
    picture_ = Picture::Ready;
    if (save_) save_->SetInteractable(true);
    if (open_) open_->SetInteractable(true);
    SetStatus("");
    // Comes after `picture_` is Ready, so failing to draw the thumbnail does not stop the file
    // itself from being saved, mailed or opened.
    ShowPicture();
}

void ShareSheetOverlay::ShowPicture() {
    if (!thumbnail_) return;
    engine::Sprite sprite;
    // The game over's capture is already a texture; other files are read.
    const GameManager* manager = GameManager::Instance();
    ScreenShotter* shotter = Owner().GetEngine().FindActiveBehaviour<ScreenShotter>();
    // The paths must match, because the capture in memory may belong to another picture than the
    // one this sheet was asked to share.
    if (manager && shotter && shotter->capturedTexture && manager->ScreenShotPath() == request_.file &&
        shotter->capturedTexture->Texture() != engine::kNoTexture) {
        // Keeping a hold on the capture keeps its texture alive while the thumbnail shows it, even
        // if the ScreenShotter moves on to another.
        capture_ = shotter->capturedTexture;
        sprite = engine::Sprite::WholeTexture(capture_->Texture(), {capture_->Width(), capture_->Height()});
    } else if (engine::Renderer* renderer = ServicePlatform::Renderer()) {
        engine::Image image;
        std::string problem;
        if (!engine::PngCodec::ReadFile(request_.file, image, problem)) {
            engine::Log::Warning("[ShareSheet] Cannot show the picture " + request_.file + ": " + problem);
            return;
        }
        // This texture is registered by the sheet itself, so OnDestroyed has to release it.
        ownTexture_ = renderer->RegisterTexture(image);
        sprite = engine::Sprite::WholeTexture(ownTexture_, {image.Width(), image.Height()});
    }
    // Also reached when there is neither a matching capture nor a renderer; the thumbnail then
    // stays off.
    if (sprite.texture == engine::kNoTexture) return;
    thumbnail_->SetSprite(sprite);
    thumbnail_->SetEnabled(true);
}

void ShareSheetOverlay::Copy() {
    engine::Window* window = ServicePlatform::Window();
    if (!window) {
        SetStatus("There is no clipboard to copy to.");
        return;
    }
    window->SetClipboardText(request_.text);
    Done("clipboard", "Copied");
}

void ShareSheetOverlay::Save() {
    engine::DesktopShell* shell = ServicePlatform::Shell();
    // A missing shell gives an empty path, so it ends in the same message as a shell without a
    // pictures folder.
    const std::filesystem::path folder = shell ? shell->PicturesDirectory() : std::filesystem::path();
    if (folder.empty()) {
        SetStatus("There is no pictures folder to save in.");
        return;
    }
    // Only the file name is kept from the source: "shots/over.png" is saved as "zorbly-over.png".
    // Saving the same picture twice overwrites the earlier copy.
    const std::filesystem::path target = folder / ("zorbly-" + std::filesystem::path(request_.file).filename().string());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Skipped if the folder could not be made, so one `error` serves both steps and the message
    // tells of the first that failed.
    if (!error) std::filesystem::copy_file(request_.file, target, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        SetStatus("Cannot save the picture in " + folder.string() + ": " + error.message());
        return;
    }
    engine::Log::Info("[ShareSheet] Saved the picture as " + target.string());
    Done("pictures", "Saved to Pictures");
}

void ShareSheetOverlay::Email() {
    engine::DesktopShell* shell = ServicePlatform::Shell();
    engine::MailDraft draft{"", request_.subject, request_.text, {}};
    // While the picture is still being written or is missing, the draft goes out with the text
    // only.
    if (picture_ == Picture::Ready) draft.attachment = request_.file;
    if (shell && shell->ComposeMail(draft)) {
        Finish(ShareResult::Shared, "mail");
        return;
    }
    // No composer to attach the picture: a mail link carries the text, when
    // a mail application takes such links.
    SendEmailScript* mail = SendEmailScript::Instance();
    // Tests run from left to right, so SendEmail is tried only after the shell has confirmed a
    // handler for mail links. This way carries no attachment.
    if (shell && shell->HandlesScheme("mailto") && mail && mail->SendEmail(request_.subject, request_.text, "")) {
        Finish(ShareResult::Shared, "mail");
        return;
    }
    // The sheet stays open here, so the Copy button the message points to is still at hand.
    SetStatus("No mail program could be opened. Copy the text to send it yourself.");
}

void ShareSheetOverlay::OpenPicture() {
    engine::DesktopShell* shell = ServicePlatform::Shell();
    if (!shell || !shell->OpenFile(request_.file)) {
        SetStatus("No application could open the picture.");
        return;
    }
    Finish(ShareResult::Shared, "viewer");
}

// Used by actions after which the player may want to do more. A later one replaces the target:
// copying and then saving leaves "pictures" as the one reported.
void ShareSheetOverlay::Done(const std::string& target, const std::string& confirmation) {
    shared_ = target;
    SetStatus(confirmation);
    if (closeLabel_) closeLabel_->SetText("Done");
}

void ShareSheetOverlay::Cancel() {
    // After a copy, closing by the button or Escape therefore reports Shared with "clipboard", not
    // NotShared.
    if (shared_.empty())
        Finish(ShareResult::NotShared, "");
    else
        Finish(ShareResult::Shared, shared_);
}

void ShareSheetOverlay::Finish(ShareResult result, const std::string& target) {
    // A second tap or Escape in the same frame ends here, since the object still exists until the
    // frame is over.
    if (finished_) return;
    finished_ = true;
    // Closing first means the callback no longer finds this sheet among the open overlays and can
    // open another one.
    Close();
    // The callback is taken out of the member before it runs, so it cannot be called again from
    // within itself.
    if (auto onResult = std::exchange(onResult_, {})) onResult(result, target);
    // Undoes the NotifyFocus(false) made in Open, after the caller has dealt with the result.
    // Owner() is still valid, as Close destroys it only at the end of the frame.
    Owner().GetEngine().NotifyFocus(true);
}

void ShareSheetOverlay::OnDestroyed() {
    // Covers a sheet whose object was destroyed from elsewhere, so its caller is not left waiting
    // for an answer.
    if (!finished_) {
        finished_ = true;
        if (auto onResult = std::exchange(onResult_, {})) onResult(ShareResult::Unknown, "");
    }
    if (ownTexture_ != engine::kNoTexture) {
        // Only the texture this sheet registered is released by hand; a borrowed one is let go
        // through `capture_` below. The renderer may already be gone, and then the handle is just
        // forgotten.
        if (engine::Renderer* renderer = ServicePlatform::Renderer()) renderer->ReleaseTexture(ownTexture_);
        ownTexture_ = engine::kNoTexture;
    }
    capture_.reset();
}
