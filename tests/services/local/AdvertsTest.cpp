/*
 * Checks the house advert service, the overlay it puts up and the way AdsManager uses an
 * advertising service, all over simulated time. Initialize begins a load that needs kLoadSeconds
 * of frames, Show uses the loaded advert up, and once that advert is closed the same wait makes
 * the service ready again. Listeners may hear of an event a frame after it happens, so the tests
 * advance the engine before they look. The installed service is shared by the whole process, so
 * the fixture installs its own for each test and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/AdsManager.h"
#include "services/local/AdvertOverlay.h"
#include "services/local/HouseAdvertService.h"
#include "services/local/ServiceOverlay.h"
#include "tests/services/ServiceWorld.h"

namespace {

using services_test::ServiceWorld;

// Records the callbacks it is given.
struct RecordingListener : AdvertisingListener {
    void OnAdsReady(const std::string& placement) override { heard.push_back("ready " + placement); }
    void OnAdsDidError(const std::string& message) override { heard.push_back("error " + message); }
    void OnAdsDidStart(const std::string& placement) override { heard.push_back("start " + placement); }
    // The ShowResult is dropped, so the tests compare only the order of the events and their
    // placement.
    void OnAdsDidFinish(const std::string& placement, ShowResult) override { heard.push_back("finish " + placement); }
    std::vector<std::string> heard;
};

struct AdvertWorld : ::testing::Test {
    void SetUp() override {
        service = std::make_shared<HouseAdvertService>();
        AdvertisingService::Install(service);
    }
    void TearDown() override { AdvertisingService::Install(nullptr); }
    // The cast cuts off a part frame and the added one makes up for it, so the wait is not cut
    // short: 0.5 seconds gives 30 + 1 = 31 frames.
    void Seconds(double seconds) { world.Frames(static_cast<int>(seconds * 60.0) + 1); }

    ServiceWorld world;
    std::shared_ptr<HouseAdvertService> service;
};

}  // namespace

TEST_F(AdvertWorld, AnAdvertAskedForBeforeItIsReadyShowsNothing) {
    auto& ads = world.engine.CreateObject("Ads").AddComponent<AdsManager>();
    ads.gameId = "1234567";
    // This request comes before the manager has run a frame, and the next one while the advert is
    // still loading. Neither may put up an overlay.
    ads.ShowInterstitialAd();
    world.Frames(2);
    ads.ShowInterstitialAd();
    world.Frames(1);
    EXPECT_EQ(service->Shown(), 0);
    EXPECT_EQ(ServiceOverlay::Topmost(), nullptr);

    Seconds(HouseAdvertService::kLoadSeconds);
    ads.ShowInterstitialAd();
    world.Frames(1);
    EXPECT_EQ(service->Shown(), 1);
    EXPECT_NE(ServiceOverlay::Find("Advert"), nullptr);
}

TEST_F(AdvertWorld, IsReadyAfterLoadingAndAgainAfterEachAdvertAndTellsItsListeners) {
    RecordingListener listener, removed;
    service->AddListener(&listener);
    service->AddListener(&removed);
    service->Initialize("1234567", true);
    // The removal comes after loading has begun but before it ends, so a listener taken out in
    // between must miss the ready report as well.
    service->RemoveListener(&removed);
    EXPECT_FALSE(service->IsReady());
    Seconds(HouseAdvertService::kLoadSeconds);
    ASSERT_TRUE(service->IsReady());
    service->Show();
    // The advert counts as used at once, before any frame runs, so a second Show could not reuse
    // it.
    EXPECT_FALSE(service->IsReady());
    world.Frames(1);
    std::string error;
    ASSERT_TRUE(ServiceOverlay::Find("Advert")->Press("Close", "", error)) << error;
    world.Frames(2);
    EXPECT_EQ(ServiceOverlay::Topmost(), nullptr);
    // Closing does not make the service ready by itself; the full loading time has to pass again.
    EXPECT_FALSE(service->IsReady());
    Seconds(HouseAdvertService::kLoadSeconds);
    EXPECT_TRUE(service->IsReady());
    // The second ready report belongs to the load that follows the closed advert.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"ready defaultInterstitial", "start defaultInterstitial",
                                                        "finish defaultInterstitial", "ready defaultInterstitial"}));
    EXPECT_TRUE(removed.heard.empty());
}

TEST_F(AdvertWorld, ADestroyedManagerIsNoLongerAListener) {
    // Counts the listeners a manager leaves behind.
    struct CountingService : AdvertisingService {
        void AddListener(AdvertisingListener* l) override { listeners.push_back(l); }
        // The pointers are not owned, and erasing by value takes out every entry for that
        // listener, even one added twice.
        void RemoveListener(AdvertisingListener* l) override { std::erase(listeners, l); }
        void Initialize(const std::string& id, bool test) override { initialised = id + (test ? " test" : ""); }
        bool IsReady() const override { return false; }
        void Show() override {}
        std::vector<AdvertisingListener*> listeners;
        std::string initialised;
    };
    auto counting = std::make_shared<CountingService>();
    AdvertisingService::Install(counting);
    auto& ads = world.engine.CreateObject("Ads").AddComponent<AdsManager>();
    ads.gameId = "7654321";
    // The manager registers itself and initialises the service within its first frame, so gameId
    // must be set before this.
    world.Frames(1);
    ASSERT_EQ(counting->listeners.size(), 1u);
    // The suffix shows that the manager asked for test mode.
    EXPECT_EQ(counting->initialised, "7654321 test");
    world.engine.Destroy(ads.Owner());
    // The frame lets the destruction run its course before the list is examined.
    world.Frames(1);
    EXPECT_TRUE(counting->listeners.empty());
}

TEST_F(AdvertWorld, NothingUnderAnAdvertReactsAndEscapeClosesIt) {
    service->Initialize("1234567", false);
    Seconds(HouseAdvertService::kLoadSeconds);
    service->Show();
    // Both halves of a click are swallowed, so no button below sees a press or a lone release.
    for (auto type : {engine::PlatformEventType::PointerDown, engine::PlatformEventType::PointerUp})
        EXPECT_TRUE(ServiceOverlay::Consume(engine::PlatformEvent::Pointer(type, 0, {10.0f, 10.0f})));
    EXPECT_TRUE(ServiceOverlay::Consume(engine::PlatformEvent::KeyDown(engine::Key::P)));
    // A lost focus and Alt+Enter are passed on even under an advert, so that the code behind the
    // overlay can still handle them.
    EXPECT_FALSE(ServiceOverlay::Consume(engine::PlatformEvent::Simple(engine::PlatformEventType::FocusLost)));
    EXPECT_FALSE(ServiceOverlay::Consume(engine::PlatformEvent::KeyDown(engine::Key::Enter, engine::kModAlt)));
    EXPECT_NE(ServiceOverlay::Topmost(), nullptr);
    EXPECT_TRUE(ServiceOverlay::Consume(engine::PlatformEvent::KeyDown(engine::Key::Escape)));
    world.Frames(1);
    EXPECT_EQ(ServiceOverlay::Topmost(), nullptr);
    // The same key that was swallowed above passes through once no overlay is left.
    EXPECT_FALSE(ServiceOverlay::Consume(engine::PlatformEvent::KeyDown(engine::Key::P)));
}

TEST_F(AdvertWorld, ACallbackDueWhenTheManagerIsDestroyedNeverReachesIt) {
    // Notes what reaches it in a list that outlives it.
    struct ProbeManager : AdsManager {
        explicit ProbeManager(std::vector<std::string>& heard) : heard_(heard) {}
        void OnAdsReady(const std::string& placement) override { heard_.push_back(placement); }
        std::vector<std::string>& heard_;
    };
    // Destroys the manager at the end of the frame in which the advert has
    // loaded: its ready report was posted in that frame, for the next.
    struct Destroyer : engine::Behaviour {
        void OnAfterFrame() override {
            // The target is cleared after the first hit, so the manager is destroyed once and its
            // pointer is not used again in later frames.
            if (service->IsReady() && target) {
                Owner().GetEngine().Destroy(target->Owner());
                target = nullptr;
            }
        }
        HouseAdvertService* service = nullptr;
        AdsManager* target = nullptr;
    };
    std::vector<std::string> heard;
    auto& doomed = world.engine.CreateObject("Ads").AddComponent<ProbeManager>(heard);
    doomed.gameId = "1234567";
    auto& destroyer = world.engine.CreateObject("Destroyer").AddComponent<Destroyer>();
    destroyer.service = service.get();
    destroyer.target = &doomed;
    RecordingListener listener;
    // This listener is the control: it hears the report that the destroyed manager must miss,
    // which proves that the report was really delivered.
    service->AddListener(&listener);
    // The extra tenth of a second leaves a few frames after loading for the posted report to
    // arrive.
    Seconds(HouseAdvertService::kLoadSeconds + 0.1);
    // A null target shows that the destroyer did its work; without this check an empty list could
    // just mean that the advert never loaded.
    EXPECT_EQ(destroyer.target, nullptr);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"ready defaultInterstitial"});
    EXPECT_TRUE(heard.empty());
}
