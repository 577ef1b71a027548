/*
 * Plays the game in a 1280 x 720 window and checks that its screens can be used there: buttons
 * inside the window and reachable by a tap, text tall enough to read, and controls beside the
 * board rather than over it. Until and Press move the game from screen to screen, and ExpectUsable
 * then checks the buttons and labels under one root object. The first test enters play directly
 * through the session; the second goes through the menus, so its steps must run in the order
 * written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session/ScreenLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "services/GPGLeaderboards.h"
#include "services/local/ServiceOverlay.h"
#include "tests/support/OffscreenRun.h"
#include "ui/framework/UIFrame.h"

namespace {

using UIFramework::ScreenId;
constexpr float kFrame = 1.0f / 60.0f;
// The smallest text a player meets on a 1280 x 720 window, in pixels.
constexpr float kReadablePixels = 14.0f;

struct Rect {
    float x, y, w, h;
    // Allows half a pixel on each edge for rounding: in a window 1280 wide, a right edge at 1280.5
    // passes and one at 1281 does not.
    bool Inside(const Rect& outer) const {
        return x >= outer.x - 0.5f && y >= outer.y - 0.5f && x + w <= outer.x + outer.w + 0.5f &&
               y + h <= outer.y + outer.h + 0.5f;
    }
    // Rects that only share an edge do not overlap: an item starting at x 910 is clear of a board
    // that spans 370 to 910.
    bool Overlaps(const Rect& other) const {
        return x < other.x + other.w && other.x < x + w && y < other.y + other.h && other.y < y + h;
    }
};

// Searches depth first, the root itself included, and returns null when nothing matches. If a name
// occurs twice, the first one met in child order wins.
engine::SceneObject* Named(engine::SceneObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (engine::Transform* child : root.GetTransform().Children())
        if (engine::SceneObject* found = Named(child->Owner(), name)) return found;
    return nullptr;
}

// The object must have a RectTransform. Its four values are taken as x, y, width and height.
Rect ViewportRectOf(const engine::SceneObject& object) {
    const glm::vec4 r = object.GetComponent<engine::RectTransform>()->ViewportRect();
    return {r.x, r.y, r.z, r.w};
}

// Every screen of a game played on a landscape window of 1280 x 720.
struct LandscapeLayout : ::testing::Test, test_support::OffscreenRun {
    void SetUp() override {
        ASSERT_TRUE(Open(Options(), 1280, 720));
    }
    void TearDown() override { Close(); }

    // Gives up after 3600 frames, one minute of game time. Waiting for unblocked input lets a
    // Press follow at once, and the last 40 frames let a screen come to rest before its layout is
    // measured.
    template <class Done>
    void Until(Done done, const char* what) {
        for (int i = 0; i < 60 * 60 && !(done() && !ScreenLookup::InputBlocked()); ++i) session->Advance(kFrame);
        ASSERT_TRUE(done()) << what;
        for (int i = 0; i < 40; ++i) session->Advance(kFrame);
    }
    void UntilWindow(ScreenId id) {
        Until([&] { return GameManager::Instance()->Frame()->CurrentWindow() == id; }, UIFramework::ToString(id).c_str());
    }
    void Press(ScreenId screen, const char* operation, const char* argument = "") {
        std::string error;
        engine::Pressable* button = input->Presser().Find(screen, operation, argument, error);
        ASSERT_TRUE(button && input->Presser().Tap(*button, error)) << error;
    }
    Rect Window() const {
        const engine::Viewport& v = view->GetViewport();
        return {0.0f, 0.0f, static_cast<float>(v.width), static_cast<float>(v.height)};
    }
    // Every shown button under `root` lies inside the window and a tap at
    // its middle reaches it; every shown label is at least kReadablePixels tall.
    void ExpectUsable(const engine::SceneObject& root, const std::string& what) {
        std::vector<engine::Button*> buttons;
        root.GetComponentsInChildren(buttons);
        int checked = 0;
        for (engine::Button* button : buttons) {
            // Hidden or switched-off buttons are not there to be tapped, so they neither fail the
            // check nor count towards it.
            if (!button->Owner().ActiveInHierarchy() || !button->Interactable()) continue;
            const std::string name = what + ": " + button->Owner().Name();
            EXPECT_TRUE(ViewportRectOf(button->Owner()).Inside(Window())) << name << " is outside the window";
            // An empty result means the tap gets through; otherwise it holds the reason, which
            // goes into the failure message.
            const auto why = input->Presser().WhyNotReached(*button);
            EXPECT_FALSE(why) << name << ": " << why.value_or("");
            ++checked;
        }
        // Keeps a screen whose buttons were all skipped from passing unchecked.
        EXPECT_GT(checked, 0) << what << " shows no button";
        std::vector<engine::Text*> texts;
        root.GetComponentsInChildren(texts);
        for (engine::Text* text : texts) {
            if (!text->Owner().ActiveInHierarchy() || text->GetText().empty()) continue;
            const auto* rect = text->Owner().GetComponent<engine::RectTransform>();
            const engine::Canvas* canvas = engine::canvas_tree::RootCanvasOf(text->Owner());
            ASSERT_TRUE(rect && canvas);
            // The drawn height over the layout height brings in any scaling by the transforms. A
            // font size of 40 with a canvas factor of 0.5 and a drawn scale of 0.8 gives 16 pixels
            // and passes; a drawn scale of 0.6 gives 12 and fails.
            const float drawnScale = rect->DrawnRect().size.y / rect->RectSize().y;
            const float pixels = text->FontSize() * canvas->ScaleFactor() * drawnScale;
            EXPECT_GE(pixels, kReadablePixels) << what << ": \"" << text->GetText() << "\" is " << pixels << " px";
            EXPECT_TRUE(ViewportRectOf(text->Owner()).Inside(Window()))
                << what << ": \"" << text->GetText() << "\" runs out of the window";
        }
    }
    void ExpectScreenUsable(ScreenId id) {
        engine::SceneObject* screen = ScreenLookup::Object(id);
        ASSERT_TRUE(screen) << UIFramework::ToString(id);
        ExpectUsable(*screen, UIFramework::ToString(id));
    }
};

}  // namespace

TEST_F(LandscapeLayout, TheBoardTakesTheFullHeightWithTheScoresArrowsAndPauseBesideIt) {
    session->Select(Levels::Village, LevelDifficulty::Easy);
    session->StartGame();
    Until([] { return GameManager::Instance()->Frame()->IsPanelOpen(ScreenId::ControlsPanel); }, "play");
    EXPECT_EQ(view->GetViewport(), (engine::Viewport{0, 0, 1280, 720})) << "the game uses the whole window";

    const engine::Viewport boardArea = GameView::BoardRect(view->GetViewport());
    // The board is 3:4, so a height of 720 gives a width of 540, and centring it leaves (1280 -
    // 540) / 2 = 370 on either side.
    EXPECT_EQ(boardArea, (engine::Viewport{370, 0, 540, 720}));
    const engine::Image board = view->ReadBoard();
    EXPECT_EQ(board.Width(), 540);
    EXPECT_EQ(board.Height(), 720);
    const Rect boardRect{370.0f, 0.0f, 540.0f, 720.0f};

    // What stands beside the board: the arrows right of it, the scores and
    // the pause button left of it.
    const struct {
        ScreenId screen;
        const char* name;
        bool right;
    } beside[] = {{ScreenId::ControlsPanel, "Arrow0", true}, {ScreenId::ControlsPanel, "Arrow1", true},
                  {ScreenId::ControlsPanel, "Arrow2", true}, {ScreenId::ControlsPanel, "Arrow3", true},
                  {ScreenId::HUDPanel, "PauseButton", false},  {ScreenId::HUDPanel, "Score", false},
                  {ScreenId::HUDPanel, "Best", false},         {ScreenId::HUDPanel, "Length", false}};
    for (const auto& item : beside) {
        engine::SceneObject* screen = ScreenLookup::Object(item.screen);
        ASSERT_TRUE(screen);
        engine::SceneObject* object = Named(*screen, item.name);
        ASSERT_TRUE(object) << item.name;
        const Rect r = ViewportRectOf(*object);
        EXPECT_FALSE(r.Overlaps(boardRect)) << item.name << " lies over the board";
        // The board's right edge is at 370 + 540 = 910. As the board fills the window's height, an
        // item in the window that does not overlap it and starts before 910 can only be on the
        // left.
        EXPECT_EQ(r.x >= boardRect.x + boardRect.w, item.right) << item.name << " is on the wrong side";
    }
    ExpectScreenUsable(ScreenId::ControlsPanel);
    ExpectScreenUsable(ScreenId::HUDPanel);

    // Paused, the restart stands in the arrows' cross.
    Press(ScreenId::HUDPanel, "OnPause");
    // A few frames for the pause to take effect before the state is read.
    for (int i = 0; i < 5; ++i) session->Advance(kFrame);
    ASSERT_EQ(GameManager::Instance()->gameState, GameState::Paused);
    ExpectScreenUsable(ScreenId::ControlsPanel);
    ExpectScreenUsable(ScreenId::HUDPanel);
}

TEST_F(LandscapeLayout, EveryScreenFitsTheWindowWithButtonsToTapAndTextToRead) {
    UntilWindow(ScreenId::TitleWindow);
    ExpectScreenUsable(ScreenId::TitleWindow);
    // The same button opens and folds the settings, so the title is checked in both forms and is
    // back in its first one before OnPlay is pressed.
    Press(ScreenId::TitleWindow, "OnSettings");
    for (int i = 0; i < 40; ++i) session->Advance(kFrame);
    ExpectScreenUsable(ScreenId::TitleWindow);
    Press(ScreenId::TitleWindow, "OnSettings");
    for (int i = 0; i < 40; ++i) session->Advance(kFrame);

    Press(ScreenId::TitleWindow, "OnPlay");
    UntilWindow(ScreenId::AreaSelectionWindow);
    ExpectScreenUsable(ScreenId::AreaSelectionWindow);
    Press(ScreenId::AreaSelectionWindow, "OnArea", "2");
    UntilWindow(ScreenId::LevelSelectionWindow);
    ExpectScreenUsable(ScreenId::LevelSelectionWindow);
    Press(ScreenId::LevelSelectionWindow, "OnLevel", "3");

    // Nothing steers the snake, so the game is left to run until it ends by itself.
    Until([] { return GameManager::Instance()->Frame()->CurrentWindow() == ScreenId::GameOverWindow; }, "game over");
    ExpectScreenUsable(ScreenId::GameOverWindow);

    for (const char* overlay : {"ShareSheet", "Leaderboards"}) {
        // Compared as a std::string, since == on two char pointers would compare addresses and not
        // text.
        if (std::string(overlay) == "ShareSheet")
            Press(ScreenId::GameOverWindow, "OnShare");
        else
            GPGLeaderboards::Instance()->ShowLeaderboardUI();
        for (int i = 0; i < 40; ++i) session->Advance(kFrame);
        ServiceOverlay* open = ServiceOverlay::Find(overlay);
        ASSERT_TRUE(open) << overlay;
        ExpectUsable(open->Owner(), overlay);
        // Closed before the next step, because the other overlay and the OnHome press both need
        // the game over window clear.
        open->Close();
        for (int i = 0; i < 40; ++i) session->Advance(kFrame);
    }

    // The count has to be stored before OnHome is pressed, as the rating popup awaited next
    // depends on it.
    session->Preferences().SetInt("PLAYS_COUNT", 3);
    Press(ScreenId::GameOverWindow, "OnHome");
    Until([] { return GameManager::Instance()->Frame()->IsPanelOpen(ScreenId::RateUsPopup); }, "rate us");
    ExpectScreenUsable(ScreenId::RateUsPopup);
}
