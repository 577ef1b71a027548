/*
 * Runs the advert cycle of waiting, ready and showing. Initialize creates a clock object whose
 * ticks advance now_ and report readiness; Show opens the overlay, and its closing starts the next
 * wait. Listeners hear of each step through Tell, which posts the call for a later frame. Posted
 * calls, the clock and the overlay reach the service through weak handles to self_.
 */
#include "services/local/HouseAdvertService.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "services/local/AdvertOverlay.h"
#include "services/local/HouseAdvertClock.h"
#include "services/local/NextFrameCalls.h"

HouseAdvertService::HouseAdvertService() : self_(std::make_shared<HouseAdvertService*>(this)) {}

// Code that has already locked the handle keeps it alive, so the pointer inside is cleared as
// well; users must test both.
HouseAdvertService::~HouseAdvertService() { *self_ = nullptr; }

void HouseAdvertService::AddListener(AdvertisingListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void HouseAdvertService::RemoveListener(AdvertisingListener* listener) { std::erase(listeners_, listener); }

template <class Notify>
void HouseAdvertService::Tell(Notify notify) {
    std::weak_ptr<HouseAdvertService*> self = self_;
    NextFrameCalls::Post([self, notify] {
        const auto service = self.lock();
        if (!service || !*service) return;
        // A listener removed meanwhile is not told.
        const std::vector<AdvertisingListener*> listeners = (*service)->listeners_;
        for (AdvertisingListener* listener : listeners)
            if (std::find((*service)->listeners_.begin(), (*service)->listeners_.end(), listener) !=
                (*service)->listeners_.end())
                notify(*listener);
    });
}

void HouseAdvertService::Initialize(const std::string& gameId, bool testMode) {
    // Exactly seven digits pass: "1234567" does, "123456" and "12345a7" do not. The cast is needed
    // because isdigit is undefined for negative char values.
    const bool valid = gameId.size() == 7 && std::all_of(gameId.begin(), gameId.end(), [](char c) {
                           return std::isdigit(static_cast<unsigned char>(c)) != 0;
                       });
    if (!valid) {
        Tell([gameId](AdvertisingListener& l) { l.OnAdsDidError("'" + gameId + "' is not a game identifier"); });
        return;
    }
    engine::Engine* engine = engine::Engine::Current();
    // A repeated call changes nothing, so the first test mode stays; a call without an engine
    // leaves the service free to be initialised later.
    if (!engine || initialized_) return;
    initialized_ = true;
    testMode_ = testMode;
    now_ = engine->GetTime().unscaledTime;
    readyAt_ = now_ + kLoadSeconds;
    engine::SceneObject& object = engine->CreateObject("HouseAdverts");
    engine->MarkSurviveSceneChanges(object);
    object.AddComponent<HouseAdvertClock>().SetService(self_);
}

bool HouseAdvertService::IsReady() const { return initialized_ && !showing_ && now_ >= readyAt_; }

void HouseAdvertService::Tick(double now) {
    now_ = now;
    // The flag limits the report to one for each loaded advert; Show clears it for the next.
    if (IsReady() && !readyReported_) {
        readyReported_ = true;
        Tell([](AdvertisingListener& l) { l.OnAdsReady(kPlacement); });
    }
}

void HouseAdvertService::Show() {
    engine::Engine* engine = engine::Engine::Current();
    if (!IsReady() || !engine) return;
    // Set before the overlay opens, so IsReady refuses a second Show until OnClosed runs.
    showing_ = true;
    readyReported_ = false;
    ++shown_;
    Tell([](AdvertisingListener& l) { l.OnAdsDidStart(kPlacement); });
    std::weak_ptr<HouseAdvertService*> self = self_;
    AdvertOverlay::Open(*engine, shown_, testMode_, [self] {
        if (const auto service = self.lock(); service && *service) (*service)->OnClosed();
    });
}

void HouseAdvertService::OnClosed() {
    showing_ = false;
    // Counted from the latest tick: an advert closed at 42.5 seconds makes the next one ready at
    // 45.5.
    readyAt_ = now_ + kLoadSeconds;
    Tell([](AdvertisingListener& l) { l.OnAdsDidFinish(kPlacement, ShowResult::Finished); });
}
