#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/autoplay/Autopilot.h"
#include "app/session/ScreenLookup.h"
#include "app/session/GameView.h"
#include "engine/core/Engine.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Window.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderStats.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"
#include "tests/support/OffscreenRun.h"
#include "tests/support/ScratchDirectory.h"
#include "ui/framework/UIFrame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Draws a game of the Egypt area offscreen in a 540 x 960 window.
struct OffscreenGame : ::testing::Test, test_support::OffscreenRun {
    void SetUp() override {
        ASSERT_TRUE(Open());
        session->Select(Levels::Egypt, LevelDifficulty::Easy);
        session->StartGame();
        for (int i = 0; i < 600 && GameManager::Instance()->gameState != GameState::Playing; ++i) session->Advance(kFrame);
        // Until the loading window has faded away from over the board.
        for (int i = 0; i < 120 && GameManager::Instance()->Frame()->CurrentWindow() != UIFramework::NoScreen; ++i)
            session->Advance(kFrame);
        for (int i = 0; i < 3; ++i) session->Advance(kFrame);
    }
    void TearDown() override { Close(); }
};

}  // namespace

TEST_F(OffscreenGame, TheBoardCaptureIsTheTopThreeQuartersAndShowsTheHeadWhereItIs) {
    ASSERT_EQ(GameManager::Instance()->gameState, GameState::Playing);
    const engine::Image board = view->ReadBoard();
    ASSERT_EQ(board.Width(), 540);
    ASSERT_EQ(board.Height(), 720);

    const test_support::ScratchDirectory scratch;
    const auto path = scratch.Path() / "board.png";
    std::string error;
    ASSERT_TRUE(engine::PngCodec::WriteFile(path.string(), board, error)) << error;
    engine::Image decoded;
    ASSERT_TRUE(engine::PngCodec::ReadFile(path.string(), decoded, error)) << error;
    EXPECT_EQ(decoded.Width(), 540);
    EXPECT_EQ(decoded.Height(), 720);

    std::set<std::uint32_t> colours;
    for (int y = 0; y < board.Height(); y += 7)
        for (int x = 0; x < board.Width(); x += 7) {
            const glm::u8vec4 p = board.At(x, y);
            colours.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    EXPECT_GT(colours.size(), 50u) << "the board is close to a flat colour";

    // The head's visual, projected by the board camera, is green on the sand.
    engine::Transform& head = *GameManager::Instance()->player->GetTransform().GetChild(0);
    const glm::vec3 centre = head.GetChild(0)->Position() + glm::vec3(0.0f, 0.0f, -0.12f);
    const glm::vec3 at = GameView::BoardCamera(view->GetViewport()).Project(centre);
    const glm::u8vec4 pixel = board.At(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_GT(pixel.g, pixel.r + 30) << "pixel at the head: " << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
    EXPECT_GT(pixel.g, pixel.b + 30);
}

TEST_F(OffscreenGame, TheFrameStaysWithinAFewDrawCalls) {
    // Walls, obstacles, the snake's parts and the ground: dozens of pieces
    // drawn with a handful of calls (the board alone, without the screens).
    GameManager::Instance()->Frame()->Owner().SetActive(false);
    view->ForgetShownFrame();
    session->Advance(kFrame);
    const engine::RenderStats stats = rig->Renderer().LastFrameStats();
    EXPECT_GT(stats.meshInstances, 25);
    EXPECT_GT(stats.meshInstances, 2 * stats.drawCalls);
    EXPECT_LT(stats.drawCalls, 30);
}

// Through a game the autopilot plays (the snake turning and growing, fruit
// and bombs coming and going, the score changing), then runs into a wall
// (the game-over window coming in), every frame redrawn only where it
// changed shows what drawing it whole shows.
TEST_F(OffscreenGame, FramesRedrawnWhereTheyChangedShowWhatWholeFramesShow) {
    GameView& shown = *view;
    Autopilot pilot;
    int compared = 0, partial = 0, comparedOver = 0;
    for (int frame = 0; frame < 4000 && comparedOver < 8; ++frame) {
        if (frame < 900) pilot.Drive(session->Engine(), kFrame);
        session->Advance(kFrame);
        if (!shown.DrewLastFrame()) continue;
        partial += rig->Renderer().LastFrameStats().redrawnPixels < 540 * 960;
        const bool over = GameManager::Instance()->gameState == GameState::GameOver;
        if (frame % 37 == 0 || over) {
            // All of it but the bottom row, which holds the frame's mark.
            const auto read = [&] { return rig->Renderer().ReadPixels(0, 1, 540, 959); };
            const engine::Image redrawn = read();
            // The same frame again: the scene may have changed after its drawing step.
            engine::RenderFrame same;
            same.CopyFrom(shown.LastFrame());
            rig->Renderer().ForgetPicture();
            rig->Renderer().Draw(same);
            const engine::Image whole = read();
            ASSERT_EQ(redrawn.Pixels().size(), whole.Pixels().size());
            int differing = 0;
            for (std::size_t i = 0; i < whole.Pixels().size(); ++i)
                differing += std::abs(int(whole.Pixels()[i]) - int(redrawn.Pixels()[i])) > 3;
            EXPECT_EQ(differing, 0) << "frame " << frame;
            ++compared;
            comparedOver += over;
        }
        rig->Window().Swap();
    }
    EXPECT_GE(compared, 30);
    EXPECT_EQ(comparedOver, 8) << "the game did not end, or its window did not come in";
    EXPECT_GT(partial, 500) << "frames redrawn in part";
}

namespace {

struct OffscreenMenus : ::testing::Test, test_support::OffscreenRun {
    void SetUp() override { ASSERT_TRUE(Open()); }
    void TearDown() override { Close(); }
};

}  // namespace

TEST_F(OffscreenMenus, TheNewBoardShowsOnlyOnceTheLoadingWindowCoversTheScreen) {
    UIFramework::UIFrame* frame = GameManager::Instance()->Frame().Get();
    for (int i = 0; i < 600 && frame->CurrentWindow() != UIFramework::ScreenId::TitleWindow; ++i) session->Advance(kFrame);
    for (int i = 0; i < 60; ++i) session->Advance(kFrame);
    ASSERT_EQ(frame->CurrentWindow(), UIFramework::ScreenId::TitleWindow);
    const glm::vec4 menuClear = view->LastFrame().clearColour;

    session->Select(Levels::Village, LevelDifficulty::Easy);
    session->StartGame();
    // The title fades out, then the loading window fades in; the level loads
    // meanwhile.
    const engine::CanvasGroup* fade =
        ScreenLookup::Object(UIFramework::ScreenId::LoadingWIndow)->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(fade);
    const auto covered = [&] {
        return frame->CurrentWindow() == UIFramework::ScreenId::LoadingWIndow && fade->Alpha() >= 1.0f;
    };
    bool loadedWhileFading = false;
    for (int frames = 0; frames < 120; ++frames) {
        session->Advance(kFrame);
        if (covered()) break;
        loadedWhileFading = loadedWhileFading || GameManager::Instance()->activeLevel == Levels::Village;
        EXPECT_TRUE(view->LastFrame().meshes.empty()) << "the board shows through at frame " << frames;
        EXPECT_EQ(view->LastFrame().clearColour, menuClear) << "frame " << frames;
    }
    ASSERT_TRUE(covered());
    EXPECT_TRUE(loadedWhileFading) << "the level came only after the fade, so nothing was tested";
    // Behind the opaque window the board is drawn, ready for the fade out.
    for (int i = 0; i < 3; ++i) session->Advance(kFrame);
    EXPECT_FALSE(view->LastFrame().meshes.empty());
}
