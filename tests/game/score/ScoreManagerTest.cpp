/*
 * Checks how the score manager counts points and snake length, keeps a best score per area and
 * difficulty, and picks the text and sound for a fruit. The tests follow the order of a game: make
 * the manager, commence, eat, then in some cases end the game and reset. Results are read from
 * three places besides the manager itself: the preferences hold the saved bests, the watcher lists
 * the raised events as strings in order, and the clones of the text templates show what was put on
 * screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "tests/game/score/ScoreFixture.h"

using ScoreManagerTest = ScoreFixture;

TEST_F(ScoreManagerTest, StartsAGameAtScoreZeroAndLengthThree) {
    MakeScoreManager();
    EXPECT_EQ(score->CurrentScore(), 0);
    EXPECT_EQ(score->SnakeLength(), 3);
    EXPECT_EQ(score->BestScore(), 0);
    EXPECT_EQ(score->lastCurrentScore, 0);
    EXPECT_EQ(score->lastSnakeLength, 0);
}

TEST_F(ScoreManagerTest, CommencingLoadsTheBestOfTheSelectionQuietly) {
    preferences.SetInt("bestScoreEgyptHard", 30);
    preferences.SetInt("bestScoreEgyptEasy", 90);
    MakeScoreManager();
    // The selection changes after the manager exists, so the best of 30 can only come from a read
    // made on commencing. The Easy entry of 90 would show up if the difficulty were left out of
    // the key.
    gm->selectedArea = Levels::Egypt;
    gm->selectedDifficulty = LevelDifficulty::Hard;

    Commence();

    EXPECT_EQ(score->BestScore(), 30);
    EXPECT_TRUE(watcher->seen.empty());
    EXPECT_EQ(preferences.GetInt("bestScoreEgyptHard", -1), 30);
}

TEST_F(ScoreManagerTest, EachFruitRaisesTheScoreThenTheLengthWithTheNewValues) {
    MakeScoreManager();
    Commence();
    Eat(10);
    Eat(20);
    // The vector comparison fixes the order as well as the values: score before length for each
    // fruit, with totals (10, then 30) and not the points just added.
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"score 10", "length 4", "score 30", "length 5"}));
    EXPECT_EQ(score->CurrentScore(), 30);
    EXPECT_EQ(score->SnakeLength(), 5);
}

TEST_F(ScoreManagerTest, EachScoreShowsItsOwnTextAboveWhereTheFruitWas) {
    struct Case {
        std::int32_t points;
        const engine::Template* text;
    };
    MakeScoreManager();
    const std::vector<Case> cases = {{5, &score5}, {10, &score10}, {20, &score20}, {50, &score50}};
    Commence();
    for (const Case& c : cases) {
        Eat(c.points, {1.2f, -0.9f, 5.78f});
        // Each worth has its own template, so texts left from earlier rounds of the loop do not
        // disturb the count of one.
        const std::vector<engine::SceneObject*> texts = ClonesOf(*c.text);
        ASSERT_EQ(texts.size(), 1u) << c.points;
        const glm::vec3 at = texts[0]->GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, 1.2f);
        EXPECT_FLOAT_EQ(at.y, -0.9f);
        // The fruit was at z 5.78, yet the text sits at 5.0: x and y are taken from the fruit, the
        // depth is not.
        EXPECT_FLOAT_EQ(at.z, 5.0f);
        const glm::quat rotation = texts[0]->GetTransform().Rotation();
        EXPECT_FLOAT_EQ(rotation.w, 1.0f) << c.points;
    }
    EXPECT_EQ(CountOf(newBest), 0);
}

TEST_F(ScoreManagerTest, AFruitOfAnUnknownWorthScoresWithoutAText) {
    MakeScoreManager();
    Commence();
    engine::ScopedLogCapture log;
    Eat(7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No score text for a score of 7"));
    EXPECT_EQ(score->CurrentScore(), 7);
    EXPECT_EQ(score->SnakeLength(), 4);
    for (const engine::Template* t : {&score5, &score10, &score20, &score50, &newBest}) EXPECT_EQ(CountOf(*t), 0);
}

TEST_F(ScoreManagerTest, ABestOfZeroIsNeverCelebratedAndTheFirstScoreBecomesTheBest) {
    MakeScoreManager();
    Commence();
    // Three fruits of the default 10 points make 30. With a stored best of 0 even the first fruit
    // exceeds the best, so this shows that zero is treated as no best at all.
    EatMany(3);
    EXPECT_EQ(CountOf(score10), 3);
    EXPECT_EQ(CountOf(newBest), 0);
    EXPECT_EQ(NewBestSounds(), 0);

    GameOver();
    EXPECT_EQ(score->BestScore(), 30);
    EXPECT_EQ(preferences.GetInt("bestScoreVillageEasy", -1), 30);
    EXPECT_EQ(watcher->Count("best 30"), 1);
}

TEST_F(ScoreManagerTest, PassingTheStoredBestCelebratesInsteadOfTheOrdinaryText) {
    preferences.SetInt("bestScoreVillageEasy", 30);
    MakeScoreManager();
    Commence();
    // Reaching exactly 30 equals the stored best and must not celebrate; the comparison is strict.
    EatMany(3);
    EXPECT_EQ(CountOf(newBest), 0);

    Eat();  // 40 passes 30
    EXPECT_EQ(CountOf(newBest), 1);
    EXPECT_EQ(CountOf(score10), 3);
    EXPECT_EQ(NewBestSounds(), 1);
    ASSERT_FALSE(device.Requests().empty());
    EXPECT_FLOAT_EQ(device.Requests().back().volume, 1.0f);

    Eat();
    EXPECT_EQ(CountOf(newBest), 1);
    // The fruit that made 40 got the celebration in place of its ordinary text, so the count
    // stayed at 3 there and rises to 4 with the fruit that makes 50.
    EXPECT_EQ(CountOf(score10), 4);
    EXPECT_EQ(NewBestSounds(), 1);

    // The best on show keeps the stored value until the game ends.
    EXPECT_EQ(score->BestScore(), 30);
    EXPECT_EQ(preferences.GetInt("bestScoreVillageEasy", -1), 30);
    GameOver();
    EXPECT_EQ(score->BestScore(), 50);
    EXPECT_EQ(preferences.GetInt("bestScoreVillageEasy", -1), 50);
    EXPECT_EQ(watcher->Count("best 50"), 1);
}

TEST_F(ScoreManagerTest, OnlyTheFirstGameOfARunToPassItsBestIsCelebrated) {
    preferences.SetInt("bestScoreVillageEasy", 30);
    MakeScoreManager();
    Commence();
    EatMany(4);
    GameOver();
    Reset();
    ASSERT_EQ(NewBestSounds(), 1);

    // The second game has its own best of 20, which is stored after the manager was made and so
    // has to be read on commencing.
    gm->selectedDifficulty = LevelDifficulty::Hard;
    preferences.SetInt("bestScoreVillageHard", 20);
    Commence();
    EatMany(6);
    // Both counts still stem from the first game, although 60 passes 20. Holding back the
    // celebration does not hold back the save, as the stored 60 below shows.
    EXPECT_EQ(CountOf(newBest), 1);
    EXPECT_EQ(NewBestSounds(), 1);
    GameOver();
    EXPECT_EQ(preferences.GetInt("bestScoreVillageHard", -1), 60);
    EXPECT_EQ(preferences.GetInt("bestScoreVillageEasy", -1), 40);
}

TEST_F(ScoreManagerTest, AGameThatOnlyReachesTheBestSavesNothing) {
    preferences.SetInt("bestScoreVillageEasy", 30);
    MakeScoreManager();
    // The first game ends on 30, equal to the best, and the second on 20, below it. Neither may
    // raise a best event or write a value.
    for (int fruits : {3, 2}) {
        Commence();
        EatMany(fruits);
        GameOver();
        Reset();
    }
    EXPECT_EQ(watcher->Count("best 30"), 0);
    EXPECT_EQ(watcher->Count("best 20"), 0);
    EXPECT_EQ(score->BestScore(), 30);
    EXPECT_EQ(preferences.GetInt("bestScoreVillageEasy", -1), 30);
    EXPECT_EQ(CountOf(newBest), 0);
}

TEST_F(ScoreManagerTest, ResetKeepsTheFinishedGameAndStartsAgain) {
    MakeScoreManager();
    Commence();
    EatMany(7);
    GameOver();
    // Drops the events of the game itself, so that the list compared below holds just those of the
    // reset.
    watcher->seen.clear();

    Reset();

    EXPECT_EQ(score->lastCurrentScore, 70);
    // Seven fruits on top of the starting length of 3.
    EXPECT_EQ(score->lastSnakeLength, 10);
    EXPECT_EQ(score->CurrentScore(), 0);
    EXPECT_EQ(score->SnakeLength(), 3);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"score 0", "length 3"}));
    // The saved best is not touched by the reset.
    EXPECT_EQ(score->BestScore(), 70);
}
