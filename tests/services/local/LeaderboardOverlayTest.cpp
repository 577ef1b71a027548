/*
 * Checks the leaderboard overlay by the texts it puts into the scene. Lengths are submitted to a
 * store on a scratch directory, the overlay is opened over that store for one player, and the
 * strings shown under given object names are compared on two tabs.
 */
#include "services/local/LeaderboardOverlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Text.h"
#include "services/GPGSIds.h"
#include "tests/services/ServiceWorld.h"
#include "tests/support/ScratchDirectory.h"

namespace {

std::vector<std::string> ShownTexts(const engine::SceneObject& root, const std::string& name) {
    std::vector<engine::Text*> texts;
    root.GetComponentsInChildren(texts);
    std::vector<std::string> shown;
    // Blank texts are left out, so an object that is present but empty counts as showing nothing.
    for (const engine::Text* text : texts)
        if (text->Owner().Name() == name && !text->GetText().empty()) shown.push_back(text->GetText());
    return shown;
}

}  // namespace

TEST(LeaderboardOverlay, TheValuesStandInAColumnThatSaysTheyAreLengths) {
    test_support::ScratchDirectory dir;
    services_test::ServiceWorld world{dir.Path()};
    LocalLeaderboardStore store(dir.Path());
    const std::string board = GPGSIds::leaderboard_top_easy_heroes__village;
    store.Submit(board, "Ann", 12);
    store.Submit(board, "Bo", 9);

    LeaderboardOverlay& overlay = LeaderboardOverlay::Open(world.engine, store, "Ann");
    overlay.ShowTab(1);
    EXPECT_EQ(ShownTexts(overlay.Owner(), "LengthColumn"), std::vector<std::string>{"Length"});
    EXPECT_EQ(ShownTexts(overlay.Owner(), "Entry"), (std::vector<std::string>{"1.  Ann", "2.  Bo"}));
    EXPECT_EQ(ShownTexts(overlay.Owner(), "EntryLength"), (std::vector<std::string>{"12", "9"}));
    EXPECT_EQ(ShownTexts(overlay.Owner(), "Own"), std::vector<std::string>{"Ann, your longest: 12"});

    // Nothing was submitted to the board behind this tab, so the notice takes the place of the
    // rows and no length may stand beside it.
    overlay.ShowTab(2);
    EXPECT_EQ(ShownTexts(overlay.Owner(), "Entry"), std::vector<std::string>{"No lengths posted yet"});
    EXPECT_TRUE(ShownTexts(overlay.Owner(), "EntryLength").empty());
}
