#pragma once
#include <string>
#include <string_view>

#include "game/core/Singleton.h"
#include "services/AdvertisingService.h"

// Shows a full-screen interstitial advert when the game flow asks for one,
// if the advertising service has one ready. It keeps no count and no timer;
// nothing in the game waits for, rewards or reacts to an advert.
class AdsManager : public Singleton<AdsManager>, public AdvertisingListener {
public:
    static constexpr std::string_view FullName() { return "AdsManager"; }

    // The game's identifier at the advertising service; set from the
    // services configuration by whatever builds the main scene.
    std::string gameId;
    // Asks the service for test adverts.
    bool testMode = true;

    // Registers as the service's listener, then initialises it.
    void OnFirstFrame() override;
    // Unregisters, so no callback reaches a destroyed manager.
    void OnDestroyed() override;

    // Shows the default placement when it is ready; otherwise nothing.
    void ShowInterstitialAd();

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidError(const std::string& message) override;
    void OnAdsDidStart(const std::string& placementId) override;
    void OnAdsDidFinish(const std::string& placementId, ShowResult showResult) override;

private:
    // The service this manager registered with, so it leaves the same one.
    AdvertisingService* registeredWith_ = nullptr;
};
