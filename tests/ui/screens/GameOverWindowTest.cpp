/*
 * Checks two parts of the game over window: the choice of leaderboard for a finished game and the
 * display of the captured screen. The leaderboard lookup is a static function over global id
 * strings, so it needs no window. The capture tests build a small window with a single image and
 * open it with a capture that is ready later, absent or empty. Whether the window asks for frames
 * must follow whether a texture is still to come.
 */
#include <chrono>
#include <memory>
#include <thread>

#include "engine/ui/CanvasImage.h"
#include "services/CapturedTexture.h"
#include "services/GPGSIds.h"
#include "tests/services/FakeScreen.h"
#include "tests/ui/screens/ScreenWorld.h"
#include "ui/screens/GameOverWindow.h"

// The leaderboard a finished game posts to, by area and difficulty; an area
// without boards of its own falls back to Egypt's easy board.
TEST(GameOverWindowLeaderboards, EachAreaAndDifficultyHasItsBoard) {
    // Each id gets a text of its own, so that a mixed-up area or difficulty shows in the
    // comparison.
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
    // Fallbacks differ by argument. An unknown difficulty such as 7 gives the area's very hard
    // board, while an area without boards ignores the difficulty: Main on Hard gives "e-easy".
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
    // The ids are static and would carry over into later tests in the same process. A failed
    // EXPECT does not leave the function, so this clean-up still runs.
    for (std::string* id : {&GPGSIds::leaderboard_top_easy_heroes__village, &GPGSIds::leaderboard_top_medium_heroes__village,
                            &GPGSIds::leaderboard_top_hard_heroes__village, &GPGSIds::leaderboard_top_very_hard_heroes__village,
                            &GPGSIds::leaderboard_top_easy_heroes__egypt, &GPGSIds::leaderboard_top_medium_heroes__egypt,
                            &GPGSIds::leaderboard_top_hard_heroes__egypt, &GPGSIds::leaderboard_top_very_hard_heroes__egypt})
        id->clear();
}

namespace {

// A game over window with only its capture's image.
struct GameOverShot : ScreenWorld {
    // A phone's board: its texture's image takes a few milliseconds to make.
    std::shared_ptr<services_test::FakeScreen> screen = std::make_shared<services_test::FakeScreen>(1080, 1440);
    // Both pointers only observe; the components belong to scene objects of the fixture's engine.
    GameOverWindow* window = nullptr;
    engine::CanvasImage* image = nullptr;

    GameOverShot() {
        engine::SceneObject& root = ScreenObject("GameOverWindow");
        engine::SceneObject& shot = engine.CreateObject("ScreenShot");
        shot.GetTransform().SetParent(&root.GetTransform(), false);
        shot.AddComponent<engine::RectTransform>();
        image = &shot.AddComponent<engine::CanvasImage>();
        window = &root.AddComponent<GameOverWindow>();
        // The window reaches its image through a reference that pairs the pointer with the token
        // of the object holding it, so the token must be the shot's and not the root's.
        window->screenShotImage = engine::Ref<engine::CanvasImage>(image, shot.Token());
    }
    // The capture may be null. It is taken by value and moved on, so the caller's own pointer
    // stays usable for later checks.
    void Open(std::shared_ptr<CapturedTexture> shot) {
        window->Show(std::make_shared<GameOverWindowProp>(std::move(shot), 10, 20, 5));
    }
};

}  // namespace

// The capture's texture is made a moment after the window opens: until then
// the image is empty and the window asks for frames, then the image shows it.
TEST_F(GameOverShot, TheCaptureAppearsOnceItsTextureIsMade) {
    auto shot = CapturedTexture::Make(screen->ReadPixels(0, 0, 1080, 1440), screen);
    Open(shot);
    // The texture is made in real time, so the loop sleeps as well as advancing frames. It stops
    // after 5000 rounds, at least five seconds, and the assertion below then fails instead of the
    // test hanging.
    for (int i = 0; i < 5000 && !image->Enabled(); ++i) {
        // The window must keep asking for frames here: it notices the finished texture during a
        // frame, and without one the image would stay empty.
        EXPECT_TRUE(window->NeedsFrames()) << "waiting for the capture";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1, 1.0f / 60.0f);
    }
    ASSERT_TRUE(image->Enabled());
    // The sprite is dereferenced next, so an empty one has to end the test here.
    ASSERT_TRUE(image->GetSprite());
    EXPECT_EQ(image->GetSprite()->texture, shot->Texture());
    // Two missing textures would also compare equal above; this rules that out.
    EXPECT_NE(shot->Texture(), engine::kNoTexture);
    // Once the image is filled the window has nothing to wait for and must stop asking for frames.
    EXPECT_FALSE(window->NeedsFrames());
}

TEST_F(GameOverShot, WithoutACaptureTheImageStaysEmptyAndNoFramesAreAskedFor) {
    // There are two ways to have no picture: no capture at all, and a capture made from an empty
    // image. The second must not be mistaken for one whose texture is still on its way, or the
    // window would ask for frames without end.
    for (std::shared_ptr<CapturedTexture> shot :
         {std::shared_ptr<CapturedTexture>(), CapturedTexture::Make(engine::Image(), screen)}) {
        Open(shot);
        EXPECT_FALSE(image->Enabled());
        EXPECT_FALSE(image->GetSprite());
        EXPECT_FALSE(window->NeedsFrames());
    }
}
