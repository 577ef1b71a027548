/*
 * Drives the sign-in and leaderboard components against a recording client that stands where the
 * real games service would. The fixture installs that client, builds the components on one object
 * and a listener on another, and runs one frame before a test body starts. A sign-in goes from
 * GPGAuth to the client, which keeps the completion; the test later calls it with a status and
 * checks the log and what the listener heard. Score posts and sign-outs take effect at once, with
 * no stored completion.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "services/GPGAuth.h"
#include "services/GPGLeaderboards.h"
#include "services/GameServicesClient.h"
#include "tests/services/ServiceWorld.h"

namespace {

using services_test::ServiceWorld;

// A client that records every call and answers sign-ins when told.
struct RecordingClient : GameServicesClient {
    void Initialize(const GameServicesConfiguration&) override { calls.push_back("Initialize"); }
    void SetDebugLogging(bool enabled) override { calls.push_back(enabled ? "DebugOn" : "DebugOff"); }
    // Stores the completion instead of calling it, so a test can look at the time between request
    // and answer and can choose the status. A second request before the answer replaces the stored
    // completion.
    void Authenticate(SignInInteractivity mode, SignInCompletion completion) override {
        calls.push_back(mode == SignInInteractivity::CanPromptOnce ? "AuthenticateOnce" : "AuthenticateAlways");
        pending = std::move(completion);
    }
    void SignOut() override {
        calls.push_back("SignOut");
        signedIn = false;
    }
    bool IsAuthenticated() const override { return signedIn; }
    // Refuses on the spot, so a post that goes through here takes the caller down its failure path
    // before the call returns.
    void ReportScore(std::int64_t score, const std::string& id, ReportCompletion completion) override {
        reports.push_back({score, id});
        completion(false);
    }
    void ShowLeaderboardUI() override { calls.push_back("ShowLeaderboardUI"); }

    std::vector<std::string> calls;
    SignInCompletion pending;
    bool signedIn = false;
    std::vector<std::pair<std::int64_t, std::string>> reports;
};

// Listens to both sign-in events, as the title window does.
struct SignInListener : engine::Behaviour {
    void Listen(GPGAuth& auth) {
        auth.GPGSignInSuccessEvent.AddListener(this, &SignInListener::OnSuccess);
        auth.GPGSignInFailedEvent.AddListener(this, &SignInListener::OnFailed);
    }
    void OnSuccess() { heard.push_back("success"); }
    void OnFailed() { heard.push_back("failed"); }
    std::vector<std::string> heard;
};

struct GPGWorld : ::testing::Test {
    // The client goes in before the components exist and before the first frame, so whatever they
    // set up at either point reaches this client and shows in its calls.
    void SetUp() override {
        client = std::make_shared<RecordingClient>();
        GameServicesClient::Install(client);
        engine::SceneObject& object = world.engine.CreateObject("GPG");
        auth = &object.AddComponent<GPGAuth>();
        boards = &object.AddComponent<GPGLeaderboards>();
        listener = &world.engine.CreateObject("Title").AddComponent<SignInListener>();
        listener->Listen(*auth);
        world.Frames(1);
    }
    // The installed client outlives a single test, so it is cleared here. This runs before the
    // fixture's members, the world among them, are destroyed.
    void TearDown() override { GameServicesClient::Install(nullptr); }

    ServiceWorld world;
    std::shared_ptr<RecordingClient> client;
    GPGAuth* auth = nullptr;
    GPGLeaderboards* boards = nullptr;
    SignInListener* listener = nullptr;
};

}  // namespace

TEST_F(GPGWorld, SetsTheClientUpBeforeTheFirstFrameAndMakesItTheSocialProvider) {
    // The whole list is compared, so a sign-in started without being asked for would fail here as
    // well.
    EXPECT_EQ(client->calls, (std::vector<std::string>{"Initialize", "DebugOn"}));
    EXPECT_EQ(GameServicesClient::Social(), client.get());
}

TEST_F(GPGWorld, EachSignInLogsItsModeAndStatusAndRaisesTheMatchingEvent) {
    struct Case {
        bool once;
        SignInStatus status;
        const char* line;
        const char* event;
    };
    const Case cases[] = {
        {true, SignInStatus::Success, "GPG SignInOnce Result: Success", "success"},
        {true, SignInStatus::UiSignInRequired, "GPG SignInOnce Result: UiSignInRequired", "failed"},
        {false, SignInStatus::Canceled, "GPG SignInAlways Result: Canceled", "failed"},
        {false, SignInStatus::Success, "GPG SignInAlways Result: Success", "success"},
    };
    for (const Case& c : cases) {
        listener->heard.clear();
        if (c.once)
            auth->SignInOnce();
        else
            auth->SignIn();
        ASSERT_TRUE(client->pending);
        // Asking for a sign-in raises no event by itself; the event has to come from the
        // completion.
        EXPECT_TRUE(listener->heard.empty());
        engine::ScopedLogCapture log;
        // Empties the stored completion before calling it, so the check for a pending one in the
        // next round proves that a new request was made.
        std::exchange(client->pending, {})(c.status);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.line)) << c.line;
        EXPECT_EQ(listener->heard, std::vector<std::string>{c.event}) << c.line;
    }
}

TEST_F(GPGWorld, SigningOutSignsTheClientOutAndRaisesTheFailedEvent) {
    client->signedIn = true;
    EXPECT_TRUE(auth->IsAuthenticated());
    auth->SignOut();
    EXPECT_FALSE(auth->IsAuthenticated());
    EXPECT_EQ(client->calls.back(), "SignOut");
    EXPECT_EQ(listener->heard, std::vector<std::string>{"failed"});
}

TEST_F(GPGWorld, ACompletionForADestroyedAuthIsDropped) {
    auth->SignInOnce();
    world.engine.Destroy(auth->Owner());
    // The frame lets the destruction take effect while the client still holds the completion,
    // which is then called with its component gone.
    world.Frames(1);
    client->pending(SignInStatus::Success);
    EXPECT_TRUE(listener->heard.empty());
}

TEST_F(GPGWorld, PostsWidenToSixtyFourBitsAndARefusalCostsNothing) {
    boards->PostScore(std::numeric_limits<std::int32_t>::max(), "board");
    // A negative score shows that the sign is kept: widened as unsigned, -5 would arrive as
    // 4294967291.
    boards->PostScore(-5, "board");
    // The client refused the first post before the second was made, and both are still recorded.
    ASSERT_EQ(client->reports.size(), 2u);
    EXPECT_EQ(client->reports[0].first, std::int64_t{2147483647});
    EXPECT_EQ(client->reports[1].first, std::int64_t{-5});
    boards->ShowLeaderboardUI();
    EXPECT_EQ(client->calls.back(), "ShowLeaderboardUI");
}
