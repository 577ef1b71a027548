#pragma once
#include <string>
#include <string_view>

#include "services/local/ServiceOverlay.h"

// A message for the player from the desktop around the game (a link that
// nothing here can open): a title, the message, a line in small print (the
// address itself) and OK, which closes it, as Escape does.
class NoticeOverlay final : public ServiceOverlay {
public:
    static NoticeOverlay& Open(engine::Engine& engine, const std::string& title, const std::string& message,
                               const std::string& smallPrint);

    std::string_view OverlayName() const override { return "Notice"; }
    void Cancel() override { Close(); }
};
