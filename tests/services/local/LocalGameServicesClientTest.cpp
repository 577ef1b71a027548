/*
 * Drives the local game services client through sign-in, score reports and logging, with its files
 * in a scratch directory. The fixture makes clients that share this directory, so dropping one and
 * making another plays a restart of the game. Answers are not given inside the call that asks for
 * them: the tests run engine frames before they read a status or a score answer.
 */
#include "services/local/LocalGameServicesClient.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "services/GPGSIds.h"
#include "services/local/ServiceOverlay.h"
#include "tests/services/ServiceWorld.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using services_test::ServiceWorld;
using test_support::ScratchDirectory;

// The world is built from the directory's path, so dir has to be declared before it; on the way
// out the world is then destroyed first.
struct ClientWorld : ::testing::Test {
    ScratchDirectory dir;
    ServiceWorld world{dir.Path()};

    std::unique_ptr<LocalGameServicesClient> NewClient() {
        auto client = std::make_unique<LocalGameServicesClient>(dir.Path(), "Ann");
        client->Initialize(GameServicesClient::DefaultConfiguration());
        return client;
    }

    // Asks for a sign-in and returns what it ended with, answering the
    // prompt with `press` when one shows.
    std::optional<SignInStatus> SignIn(LocalGameServicesClient& client, SignInInteractivity mode,
                                       const char* press = nullptr) {
        // The callback writes into this local variable, so the answer has to come within the
        // frames run below. One that came after the return would write to a variable that no
        // longer exists.
        std::optional<SignInStatus> status;
        client.Authenticate(mode, [&](SignInStatus s) { status = s; });
        EXPECT_FALSE(status) << "answered inside the call";
        if (press) {
            ServiceOverlay* prompt = ServiceOverlay::Find("SignInPrompt");
            EXPECT_TRUE(prompt);
            std::string error;
            if (prompt) {
                EXPECT_TRUE(prompt->Press(press, "", error)) << error;
            }
        } else {
            // With no press given, a visible prompt is a failure. This is how the tests tell a
            // sign-in that was settled silently from one that asked the player.
            EXPECT_EQ(ServiceOverlay::Find("SignInPrompt"), nullptr);
        }
        world.Frames(2);
        return status;
    }
};

}  // namespace

// NotNow ends in Canceled and is remembered on disk, so CanPromptOnce then gives UiSignInRequired
// with no prompt, from the same client and from a new one. CanPromptAlways asks again in spite of
// that answer.
TEST_F(ClientWorld, PromptOnceAsksOnlyUntilThePlayerHasAnsweredEvenAfterARestart) {
    {
        auto client = NewClient();
        EXPECT_EQ(SignIn(*client, SignInInteractivity::CanPromptOnce, "NotNow"), SignInStatus::Canceled);
        EXPECT_EQ(SignIn(*client, SignInInteractivity::CanPromptOnce), SignInStatus::UiSignInRequired);
    }
    auto client = NewClient();
    EXPECT_EQ(SignIn(*client, SignInInteractivity::CanPromptOnce), SignInStatus::UiSignInRequired);
    EXPECT_FALSE(client->IsAuthenticated());
    EXPECT_EQ(SignIn(*client, SignInInteractivity::CanPromptAlways, "SignIn"), SignInStatus::Success);
    EXPECT_TRUE(client->IsAuthenticated());
}

TEST_F(ClientWorld, ASignedInPlayerIsSignedInAgainWithoutAPromptAfterARestart) {
    {
        auto client = NewClient();
        EXPECT_EQ(SignIn(*client, SignInInteractivity::CanPromptOnce, "SignIn"), SignInStatus::Success);
    }
    auto client = NewClient();
    // The remembered sign-in does not make a new client authenticated by itself. Authenticate
    // still has to be called, and then succeeds without a prompt.
    EXPECT_FALSE(client->IsAuthenticated());
    EXPECT_EQ(SignIn(*client, SignInInteractivity::CanPromptOnce), SignInStatus::Success);
    EXPECT_TRUE(client->IsAuthenticated());
    client->SignOut();
    EXPECT_FALSE(client->IsAuthenticated());
    EXPECT_FALSE(NewClient()->IsAuthenticated());
}

TEST_F(ClientWorld, ASecondSignInWhileThePromptIsUpAndOneBeforeInitialisationFail) {
    LocalGameServicesClient uninitialised(dir.Path(), "Ann");
    EXPECT_EQ(SignIn(uninitialised, SignInInteractivity::CanPromptAlways), SignInStatus::DeveloperError);
    auto client = NewClient();
    std::optional<SignInStatus> first;
    client->Authenticate(SignInInteractivity::CanPromptAlways, [&](SignInStatus s) { first = s; });
    // The helper finds the prompt that the first request put up and presses it. The second request
    // gets AlreadyInProgress, while the press settles the first one with Success.
    EXPECT_EQ(SignIn(*client, SignInInteractivity::CanPromptAlways, "SignIn"), SignInStatus::AlreadyInProgress);
    EXPECT_EQ(first, SignInStatus::Success);
}

TEST_F(ClientWorld, ScoresAreRefusedWhileSignedOutAndKeptAsTheBestOnceSignedIn) {
    auto client = NewClient();
    const std::string board = GPGSIds::leaderboard_top_hard_heroes__egypt;
    ASSERT_FALSE(board.empty());
    std::vector<bool> answers;
    const auto report = [&](std::int64_t score, const std::string& id) {
        client->ReportScore(score, id, [&](bool ok) { answers.push_back(ok); });
        // Running a frame after each report lets its answer arrive before the next report, so the
        // answers stand in the order of the calls.
        world.Frames(1);
    };
    report(12, board);
    EXPECT_EQ(client->Leaderboards().Best(board, "Ann"), std::nullopt);
    SignIn(*client, SignInInteractivity::CanPromptAlways, "SignIn");
    report(12, board);
    report(8, board);
    report(30, "not-a-board");
    // The 12 sent while signed out is refused. Once signed in, 12 and 8 are both answered true
    // although 8 leaves the best at 12, so true means accepted, not a new best. The unknown
    // identifier is refused even when signed in.
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(client->Leaderboards().Best(board, "Ann"), 12);
    // This client has not signed in, so the 12 it finds comes from the saved file and reading a
    // best needs no sign-in.
    EXPECT_EQ(NewClient()->Leaderboards().Best(board, "Ann"), 12);
}

TEST_F(ClientWorld, ItsLogSpeaksOfLengthsOnBoardsByTheirAreaAndDifficulty) {
    engine::ScopedLogCapture log;
    auto client = NewClient();
    client->SetDebugLogging(true);
    const std::string board = GPGSIds::leaderboard_top_very_hard_heroes__village;
    const auto report = [&](std::int64_t length, const std::string& id) {
        client->ReportScore(length, id, {});
        world.Frames(1);
    };
    report(9, board);
    SignIn(*client, SignInInteractivity::CanPromptAlways, "SignIn");
    report(12, board);
    report(8, board);
    report(30, "not-a-board");
    const struct {
        const char* line;
    } expected[] = {{"[LocalGameServices] length 9 on Village, Very hard not kept: not signed in"},
                    {"[LocalGameServices] length 12 on Village, Very hard: a new best"},
                    {"[LocalGameServices] length 8 on Village, Very hard: not a new best"},
                    {"[LocalGameServices] length 30 not kept: no leaderboard of the game has that identifier"}};
    for (const auto& e : expected) EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Info, e.line)) << e.line;
    for (const engine::LogLine& line : log.Sink().Lines()) {
        // A search that starts at position 0 and goes backwards can match only at the very start,
        // so this passes over lines that do not begin with the client's prefix.
        if (line.text.rfind("[LocalGameServices]", 0) != 0) continue;
        EXPECT_EQ(line.text.find(board), std::string::npos) << "a raw board identifier: " << line.text;
        EXPECT_EQ(line.text.find("score"), std::string::npos) << "a length called a score: " << line.text;
    }
}

TEST_F(ClientWorld, ThePromptAsksWithACapital) {
    auto client = NewClient();
    client->Authenticate(SignInInteractivity::CanPromptAlways, {});
    ServiceOverlay* prompt = ServiceOverlay::Find("SignInPrompt");
    ASSERT_TRUE(prompt);
    std::vector<engine::Text*> texts;
    prompt->Owner().GetComponentsInChildren(texts);
    bool asked = false;
    for (engine::Text* text : texts) {
        ASSERT_FALSE(text->GetText().empty());
        // isupper is undefined for negative values, which a plain char may hold, hence the cast.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(text->GetText()[0]))) << text->GetText();
        asked = asked || text->GetText() == "Sign in as Ann?";
    }
    EXPECT_TRUE(asked);
    std::string error;
    EXPECT_TRUE(prompt->Press("NotNow", "", error)) << error;
    world.Frames(2);
}
