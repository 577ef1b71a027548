#pragma once
#include "services/ShareSheet.h"

// The desktop's share sheet: ShareSheetOverlay, the game's own modal window
// with the picture's thumbnail and targets that work on a desktop.
class LocalShareSheet final : public ShareSheet {
public:
    void Show(const ShareRequest& request, ResultCallback onResult) override;
    // Share sheets opened since start-up.
    int Opened() const { return opened_; }

private:
    int opened_ = 0;
};
