#pragma once
#include <memory>
#include <string>
#include <vector>

#include "services/AdvertisingService.h"

// The desktop's advertising service: house adverts of our own for the
// game's other areas and difficulties, shown full screen over everything by
// AdvertOverlay until the player closes them. An advert is ready
// kLoadSeconds (real time) after initialisation and again that long after
// each advert closes. In test mode each advert is marked as a test advert.
// Listener callbacks arrive in a later frame.
class HouseAdvertService final : public AdvertisingService {
public:
    static constexpr const char* kPlacement = "defaultInterstitial";
    static constexpr double kLoadSeconds = 3.0;

    HouseAdvertService();
    ~HouseAdvertService() override;

    void AddListener(AdvertisingListener* listener) override;
    void RemoveListener(AdvertisingListener* listener) override;
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady() const override;
    void Show() override;

    // Adverts shown since start-up.
    int Shown() const { return shown_; }
    bool Showing() const { return showing_; }

    // Called every frame by the service's clock in the engine: reports
    // readiness once an advert has loaded.
    void Tick(double now);

private:
    // Calls `notify` on every listener registered when it runs, in a later frame.
    template <class Notify>
    void Tell(Notify notify);
    void OnClosed();

    std::vector<AdvertisingListener*> listeners_;
    bool initialized_ = false;
    bool testMode_ = true;
    bool showing_ = false;
    bool readyReported_ = false;
    double readyAt_ = 0.0;
    double now_ = 0.0;
    int shown_ = 0;
    std::shared_ptr<HouseAdvertService*> self_;
};
