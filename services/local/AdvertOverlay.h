#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "services/local/ServiceOverlay.h"

// A house advert over the whole screen: one of the game's areas and
// difficulties other than the one selected, with a close button (Escape
// closes it too). In test mode a banner marks it as a test advert.
class AdvertOverlay final : public ServiceOverlay {
public:
    // `number` counts the adverts shown, so each one shows the next board.
    static AdvertOverlay& Open(engine::Engine& engine, int number, bool testMode, std::function<void()> onClosed);

    std::string_view OverlayName() const override { return "Advert"; }
    void Cancel() override { CloseAdvert(); }

    // What the advert offers, e.g. "Egypt on Very hard".
    const std::string& Offer() const { return offer_; }

private:
    void CloseAdvert();

    std::function<void()> onClosed_;
    std::string offer_;
};
