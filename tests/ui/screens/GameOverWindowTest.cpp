#include "services/GPGSIds.h"
#include "tests/ui/screens/ScreenWorld.h"
#include "ui/screens/GameOverWindow.h"

// The leaderboard a finished game posts to, by area and difficulty; an area
// without boards of its own falls back to Egypt's easy board.
TEST(GameOverWindowLeaderboards, EachAreaAndDifficultyHasItsBoard) {
    GPGSIds::leaderboard_top_easy_heroes__village = "v-easy";
    GPGSIds::leaderboard_top_medium_heroes__village = "v-medium";
    GPGSIds::leaderboard_top_hard_heroes__village = "v-hard";
    GPGSIds::leaderboard_top_very_hard_heroes__village = "v-very-hard";
    GPGSIds::leaderboard_top_easy_heroes__egypt = "e-easy";
    GPGSIds::leaderboard_top_medium_heroes__egypt = "e-medium";
    GPGSIds::leaderboard_top_hard_heroes__egypt = "e-hard";
    GPGSIds::leaderboard_top_very_hard_heroes__egypt = "e-very-hard";
    struct Case {
        Levels area;
        LevelDifficulty difficulty;
        const char* board;
    };
    const Case cases[] = {
        {Levels::Village, LevelDifficulty::Easy, "v-easy"},
        {Levels::Village, LevelDifficulty::Medium, "v-medium"},
        {Levels::Village, LevelDifficulty::Hard, "v-hard"},
        {Levels::Village, LevelDifficulty::VeryHard, "v-very-hard"},
        {Levels::Village, static_cast<LevelDifficulty>(7), "v-very-hard"},
        {Levels::Egypt, LevelDifficulty::Easy, "e-easy"},
        {Levels::Egypt, LevelDifficulty::Medium, "e-medium"},
        {Levels::Egypt, LevelDifficulty::Hard, "e-hard"},
        {Levels::Egypt, LevelDifficulty::VeryHard, "e-very-hard"},
        {Levels::Main, LevelDifficulty::Hard, "e-easy"},
        {static_cast<Levels>(9), LevelDifficulty::VeryHard, "e-easy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameOverWindow::LeaderboardId(c.area, c.difficulty), c.board)
            << ToString(c.area) << " " << ToString(c.difficulty);
    for (std::string* id : {&GPGSIds::leaderboard_top_easy_heroes__village, &GPGSIds::leaderboard_top_medium_heroes__village,
                            &GPGSIds::leaderboard_top_hard_heroes__village, &GPGSIds::leaderboard_top_very_hard_heroes__village,
                            &GPGSIds::leaderboard_top_easy_heroes__egypt, &GPGSIds::leaderboard_top_medium_heroes__egypt,
                            &GPGSIds::leaderboard_top_hard_heroes__egypt, &GPGSIds::leaderboard_top_very_hard_heroes__egypt})
        id->clear();
}
