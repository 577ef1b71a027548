#pragma once
#include "services/ShareSheet.h"

// The desktop's share sheet: ShareSheetOverlay, the game's own modal window
// with the picture's thumbnail and targets that work on a desktop.
class LocalShareSheet final : public ShareSheet {
public:
    void Show(const ShareRequest& request, ResultCallback onResult) override;
    // Share sheets opened since start-up, and what the last one was given.
    int Opened() const { return opened_; }
    const ShareRequest& LastRequest() const { return last_; }

private:
    int opened_ = 0;
    ShareRequest last_;
};
