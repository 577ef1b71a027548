/*
 * Checks the text that ToString gives for values of the game's enums against one table of pairs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameState.h"
#include "game/core/ItemType.h"
#include "game/core/LevelDifficulty.h"
#include "game/core/Levels.h"
#include "game/core/PlayerDirection.h"

// Saved keys are composed from these names, so a misspelt or renumbered value
// would silently lose the player's best scores.
TEST(Vocabulary, NamesAreTheSavedSpellingsAndUnnamedValuesTheirNumber) {
    // The expected texts are literals, so a changed spelling fails here. The values 7 and -1 have
    // no name and come out as their digits, sign included.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {ToString(Levels::Main), "Main"},
        {ToString(Levels::Village), "Village"},
        {ToString(Levels::Egypt), "Egypt"},
        {ToString(static_cast<Levels>(7)), "7"},
        {ToString(LevelDifficulty::Easy), "Easy"},
        {ToString(LevelDifficulty::Medium), "Medium"},
        {ToString(LevelDifficulty::Hard), "Hard"},
        {ToString(LevelDifficulty::VeryHard), "VeryHard"},
        {ToString(static_cast<LevelDifficulty>(-1)), "-1"},
        {ToString(GameState::GameOver), "GameOver"},
        {ToString(PlayerDirection::Down), "Down"},
        {ToString(PlayerDirection::Count), "Count"},
        {ToString(ItemType::BigBomb), "BigBomb"},
    };
    // EXPECT rather than ASSERT lets one run report all mismatches.
    for (const auto& [name, expected] : cases) EXPECT_EQ(name, expected);
}
