#pragma once
#include <memory>
#include <string>

// How a shown advert ended.
enum class ShowResult { Failed, Skipped, Finished };

// Told what the advertising service does. Callbacks arrive on the main
// thread; a listener removed before a callback is due never gets it.
class AdvertisingListener {
public:
    virtual ~AdvertisingListener() = default;
    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsDidError(const std::string& message) = 0;
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    virtual void OnAdsDidFinish(const std::string& placementId, ShowResult showResult) = 0;
};

// The advertising service: interstitial adverts of its default placement.
class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;

    virtual void AddListener(AdvertisingListener* listener) = 0;
    virtual void RemoveListener(AdvertisingListener* listener) = 0;
    // Starts loading adverts for the game `gameId`; `testMode` asks for test adverts.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    // Whether an advert of the default placement can be shown now.
    virtual bool IsReady() const = 0;
    // Shows an advert of the default placement; ignored when none is ready.
    virtual void Show() = 0;

    // The service of this run; null uninstalls.
    static void Install(std::shared_ptr<AdvertisingService> service);
    static AdvertisingService* Installed();
};
