#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/render/RenderIds.h"
#include "services/ShareSheet.h"
#include "services/local/ServiceOverlay.h"

class CapturedTexture;
namespace engine {
class Button;
class CanvasImage;
class Text;
}  // namespace engine

// The desktop share sheet, a modal window over the game: the attachment's
// thumbnail, the text, and the targets Copy (the text to the clipboard),
// Save (the picture into the player's pictures folder), Email (the desktop's
// mail composer with the picture attached, or a mail link with the text
// where no composer starts), Open (the picture in the desktop's viewer) and
// Cancel. The game has no focus while it is open.
//
// The screenshot may still be being written when the sheet opens: the
// picture targets wait until the write has ended; if it failed, the sheet
// offers the text alone and says why. A target that fails (no program
// opened) leaves the sheet open with the reason. Copy and Save say in the
// sheet that they are done ("Copied", "Saved to Pictures") and leave it
// open, its Cancel now Done; E-mail and Open close it as the program they
// started comes up. The result is Shared with the identifier of the last
// target that worked ("clipboard", "pictures", "mail", "viewer"); Cancel
// (or Escape) before any reports NotShared; a sheet closed any other way,
// Unknown.
class ShareSheetOverlay final : public ServiceOverlay {
public:
    static ShareSheetOverlay& Open(engine::Engine& engine, const ShareRequest& request,
                                   ShareSheet::ResultCallback onResult);

    std::string_view OverlayName() const override { return "ShareSheet"; }
    void Cancel() override;

    // Whether the picture can be shared (written and found).
    bool PictureReady() const { return picture_ == Picture::Ready; }
    const std::string& Status() const;

    void OnFrame() override;
    // While the picture is being written.
    bool NeedsFrames() const override { return picture_ == Picture::Waiting; }
    void OnDestroyed() override;

private:
    enum class Picture { Waiting, Ready, Missing };

    void Copy();
    void Save();
    void Email();
    void OpenPicture();
    // A target that worked and leaves the sheet open, saying so.
    void Done(const std::string& target, const std::string& confirmation);
    void Finish(ShareResult result, const std::string& target);
    // Checks where the screenshot's write stands and shows the outcome.
    void CheckPicture();
    void ShowPicture();
    void SetStatus(const std::string& text);

    ShareRequest request_;
    ShareSheet::ResultCallback onResult_;
    Picture picture_ = Picture::Waiting;
    bool finished_ = false;
    std::string status_;
    // The last target that worked and left the sheet open.
    std::string shared_;
    engine::Ref<engine::Text> statusLabel_;
    engine::Ref<engine::Text> closeLabel_;
    engine::Ref<engine::CanvasImage> thumbnail_;
    engine::Ref<engine::Button> save_, open_;
    // The thumbnail's texture: the capture's own when it is the last one, or
    // one made from the file and released with the sheet.
    std::shared_ptr<CapturedTexture> capture_;
    engine::TextureId ownTexture_ = engine::kNoTexture;
};
