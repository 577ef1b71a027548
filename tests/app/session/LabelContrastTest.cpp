/*
 * Walks one offscreen run of the game from loading to a second game over, and at each stop
 * measures how far the labels stand out from what is behind them. Press taps a button found by
 * screen and operation, Until advances the game until a condition holds, and MeasureLabels draws
 * one frozen moment several times, recolouring a label to find its pixels. The test body runs a
 * table of stops in turn: reach, front, MeasureLabels, leave. The stops share one session, and
 * each starts where the one before ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/session/ScreenLookup.h"
#include "app/session/ScreenPresser.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Pressable.h"
#include "engine/ui/Text.h"
#include "engine/storage/PreferenceStore.h"
#include "game/core/GameManager.h"
#include "services/local/AdvertOverlay.h"
#include "services/local/LeaderboardOverlay.h"
#include "services/local/LocalLeaderboardStore.h"
#include "services/local/ServiceOverlay.h"
#include "services/local/ShareSheetOverlay.h"
#include "services/local/SignInPromptOverlay.h"
#include "tests/support/OffscreenRun.h"
#include "tests/support/SightMeasure.h"
#include "ui/framework/UIFrame.h"

namespace {

using UIFramework::ScreenId;
constexpr float kFrame = 1.0f / 60.0f;
// Text at least this size (canvas units of the 1080-wide reference canvas,
// 40 pixels on the 540-wide test window, over 30 on a phone) reads as large
// and needs 3:1; smaller text needs 4.5:1.
constexpr float kLargeText = 80.0f;
constexpr float kLargeLeast = 3.0f;
constexpr float kLeast = 4.5f;
// A label's glyphs are where it changes the frame when drawn in a colour
// nothing else has; their cores, where that change is nearly full, are
// measured (the antialiased fringe mixes text and background).
constexpr glm::vec4 kProbe{1.0f, 0.0f, 1.0f, 1.0f};
// A strongest change of 60 or less counts as no label seen. Above that the core is relative: with
// a strongest change of 200, it is the pixels that change by 150 or more.
constexpr int kGlyphThreshold = 60;
constexpr float kCoreShare = 0.75f;
constexpr std::size_t kFewestCorePixels = 6;

// A stop on the way through the game, reached as a player reaches it.
struct Stop {
    const char* name;
    std::function<void()> reach;
    // What is in front, when a popup or overlay is: the screens dimmed behind
    // it take no input and are not read. None: every label counts.
    std::function<engine::SceneObject*()> front;
    // Closes what the stop opened over the game, if anything.
    std::function<void()> leave;
};

// A label on a button that cannot be pressed now (the rating before a star
// is chosen) is dimmed on purpose, and not read.
bool OnInactiveButton(const engine::SceneObject& object) {
    // The walk starts at the label's own object and stops at the nearest Pressable, so one further
    // out is not asked. A label with no Pressable above it is read.
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const auto* pressable = t->Owner().GetComponent<engine::Pressable>()) return !pressable->IsInteractable();
    return false;
}

bool Within(const engine::SceneObject& object, const engine::SceneObject* front) {
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (&t->Owner() == front) return true;
    return false;
}

LocalLeaderboardStore& EmptyStore() {
    // Built on the first call and kept until the program ends, so the reference stays valid
    // however long an overlay is open.
    static LocalLeaderboardStore store{std::filesystem::path()};
    return store;
}

struct LabelContrast : ::testing::Test, test_support::OffscreenRun {
    void SetUp() override {
        ASSERT_TRUE(Open());
        view->SetAlwaysDraw(true);
    }
    void TearDown() override { Close(); }

    engine::Engine& Engine() { return session->Engine(); }
    UIFramework::UIFrame* Frame() { return GameManager::Instance()->Frame().Get(); }

    // Allows 3600 steps of 1/60 s, one minute of game time. It also waits for input to be
    // unblocked, because a tap that follows would otherwise be held off, and then runs 40 more
    // frames, about two thirds of a second, for movements to finish.
    template <class Done>
    void Until(Done done, const char* what) {
        for (int i = 0; i < 60 * 60 && !(done() && !ScreenLookup::InputBlocked()); ++i) session->Advance(kFrame);
        ASSERT_TRUE(done()) << what;
        for (int i = 0; i < 40; ++i) session->Advance(kFrame);
    }
    void UntilWindow(ScreenId id) {
        Until([&] { return Frame()->CurrentWindow() == id; }, UIFramework::ToString(id).c_str());
    }
    void Press(ScreenId screen, const char* operation, const char* argument = "") {
        std::string error;
        engine::Pressable* button = input->Presser().Find(screen, operation, argument, error);
        ASSERT_TRUE(button && input->Presser().Tap(*button, error)) << error;
    }
    void Settle() {
        for (int i = 0; i < 40; ++i) session->Advance(kFrame);
    }
    void CloseOverlay(const char* name) {
        if (ServiceOverlay* overlay = ServiceOverlay::Find(name)) overlay->Close();
        Settle();
    }

    engine::Image Draw() {
        view->Draw();
        const engine::Viewport& viewport = view->GetViewport();
        return rig->Renderer().ReadPixels(0, 0, viewport.width, viewport.height);
    }

    // The pointers belong to scene objects, so the list is good only while the scenes stand still.
    // MeasureLabels does not advance the game while it uses them.
    std::vector<engine::Text*> Labels() {
        std::vector<engine::Text*> labels;
        for (const auto& scene : Engine().Scenes())
            for (const auto& object : scene->Objects())
                if (auto* text = object->GetComponent<engine::Text>();
                    text && text->Enabled() && object->ActiveInHierarchy() && !text->GetText().empty())
                    labels.push_back(text);
        return labels;
    }

    // Every label drawn at this stop against what is drawn behind it, in full
    // colour, each the median over its glyphs' cores.
    void MeasureLabels(const char* stop, const engine::SceneObject* front) {
        // Taken before any label is recoloured: the true text colours are read from this picture,
        // while the later drawings tell where the glyphs are and what lies under them.
        const engine::Image shown = Draw();
        int measured = 0;
        for (engine::Text* label : Labels()) {
            if ((front && !Within(label->Owner(), front)) || OnInactiveButton(label->Owner())) continue;
            const glm::vec4 colour = label->Color();
            label->SetColor(glm::vec4(0.0f));
            const engine::Image behind = Draw();
            label->SetColor(kProbe);
            const engine::Image probed = Draw();
            // Put back before any check can leave the loop or the function, so later labels are
            // measured on an unaltered screen.
            label->SetColor(colour);

            // The core is judged against the label's own strongest change, so a label that is
            // drawn partly faded still has one.
            int strongest = 0;
            for (int y = 0; y < probed.Height(); ++y)
                for (int x = 0; x < probed.Width(); ++x)
                    strongest = std::max(strongest, sight::Difference(probed.At(x, y), behind.At(x, y)));
            const std::string name = label->Owner().GetTransform().Parent()
                                         ? label->Owner().GetTransform().Parent()->Owner().Name() + "/" + label->Owner().Name()
                                         : label->Owner().Name();
            // Covered by another screen, or outside the frame: nothing of it is seen.
            if (strongest <= kGlyphThreshold) continue;
            std::vector<float> text, back;
            for (int y = 0; y < probed.Height(); ++y)
                for (int x = 0; x < probed.Width(); ++x)
                    if (static_cast<float>(sight::Difference(probed.At(x, y), behind.At(x, y))) >=
                        kCoreShare * static_cast<float>(strongest)) {
                        // The two lists grow in step, one pair for each core pixel: the luminance
                        // with the label in its own colour, and that of the same place without it.
                        text.push_back(sight::Luminance(shown.At(x, y), sight::Visions()[0]));
                        back.push_back(sight::Luminance(behind.At(x, y), sight::Visions()[0]));
                    }
            // Fatal, since a median over so few pixels would say little; the test body then stops
            // as well.
            ASSERT_GE(text.size(), kFewestCorePixels) << stop << " " << name << " is hardly drawn";
            const float contrast = sight::Contrast(sight::Median(text), sight::Median(back));
            // A size of exactly 80 takes the 3:1 limit, a size of 79 the 4.5:1 one.
            const float least = label->FontSize() >= kLargeText ? kLargeLeast : kLeast;
            std::printf("%-14s %-34s %6.0f %6.2f\n", stop, name.c_str(), label->FontSize(), contrast);
            EXPECT_GE(contrast, least) << stop << ": \"" << label->GetText() << "\" (" << name << ", size "
                                       << label->FontSize() << ")";
            ++measured;
        }
        // Without this count, a stop where all labels were skipped would pass with nothing
        // measured.
        EXPECT_GT(measured, 0) << "no label seen at " << stop;
    }
};

}  // namespace

// Every label of every screen and overlay, reached as a player reaches it,
// stands out from what is drawn behind it: 4.5:1, or 3:1 for large titles.
TEST_F(LabelContrast, EveryLabelOfEveryScreenIsReadable) {
    // Gives a lookup rather than an object, because the overlay does not exist yet when the table
    // of stops is built. Null means it is not open.
    const auto overlay = [](const char* name) {
        return [name]() -> engine::SceneObject* {
            ServiceOverlay* open = ServiceOverlay::Find(name);
            return open ? &open->Owner() : nullptr;
        };
    };
    // The opening is copied into the returned function, as the parameter itself is gone by the
    // time the stop runs.
    const auto open = [&](std::function<void()> opening) {
        return [this, opening] {
            opening();
            Settle();
        };
    };
    const auto play = [&](const char* area) {
        return [this, area] {
            Press(ScreenId::TitleWindow, "OnPlay");
            UntilWindow(ScreenId::AreaSelectionWindow);
            Press(ScreenId::AreaSelectionWindow, "OnArea", area);
            UntilWindow(ScreenId::LevelSelectionWindow);
            Press(ScreenId::LevelSelectionWindow, "OnLevel", "0");
            Until([&] { return Frame()->IsPanelOpen(ScreenId::HUDPanel); }, "play");
        };
    };
    const auto rateUs = [] { return ScreenLookup::Object(ScreenId::RateUsPopup); };
    // The order matters. The overlays open over the title and are closed again so that OnPlay can
    // be pressed there. The game over stops only wait, because nothing steers the snake and the
    // game is left to end within the minute Until allows. RateUs has no leave, as RateUsStarred
    // goes on with the same popup and dismisses it.
    const Stop stops[] = {
        {"Loading", [&] { for (int i = 0; i < 40; ++i) session->Advance(kFrame); }, nullptr, nullptr},
        {"Title", [&] { UntilWindow(ScreenId::TitleWindow); }, nullptr, nullptr},
        {"SignInPrompt", open([&] { SignInPromptOverlay::Open(Engine(), "Ann", [](bool) {}); }),
         overlay("SignInPrompt"), [&] { CloseOverlay("SignInPrompt"); }},
        {"ShareSheet",
         open([&] { ShareSheetOverlay::Open(Engine(), {"", "Share your high score", "I scored 120 in Zorbly"}, {}); }),
         overlay("ShareSheet"), [&] { CloseOverlay("ShareSheet"); }},
        {"Leaderboards", open([&] { LeaderboardOverlay::Open(Engine(), EmptyStore(), "Ann"); }),
         overlay("Leaderboards"), [&] { CloseOverlay("Leaderboards"); }},
        {"Advert", open([&] { AdvertOverlay::Open(Engine(), 1, true, {}); }), overlay("Advert"),
         [&] { CloseOverlay("Advert"); }},
        {"AreaSelection",
         [&] {
             Press(ScreenId::TitleWindow, "OnPlay");
             UntilWindow(ScreenId::AreaSelectionWindow);
         },
         nullptr, nullptr},
        {"LevelSelection",
         [&] {
             Press(ScreenId::AreaSelectionWindow, "OnArea", "1");
             UntilWindow(ScreenId::LevelSelectionWindow);
         },
         nullptr, nullptr},
        {"PlayingVillage",
         [&] {
             Press(ScreenId::LevelSelectionWindow, "OnLevel", "0");
             Until([&] { return Frame()->IsPanelOpen(ScreenId::HUDPanel); }, "play");
         },
         nullptr, nullptr},
        {"GameOver", [&] { UntilWindow(ScreenId::GameOverWindow); }, nullptr, nullptr},
        {"RateUs",
         [&] {
             // Stored before going home, as the popup awaited below depends on the count.
             session->Preferences().SetInt("PLAYS_COUNT", 3);
             Press(ScreenId::GameOverWindow, "OnHome");
             Until([&] { return Frame()->IsPanelOpen(ScreenId::RateUsPopup); }, "rate us");
         },
         rateUs,
         nullptr},
        {"RateUsStarred",
         [&] {
             // With a star chosen, the button that was inactive at the stop before can be pressed,
             // so its label is now read too.
             Press(ScreenId::RateUsPopup, "OnStar", "3");
             Settle();
         },
         rateUs,
         [&] {
             Press(ScreenId::RateUsPopup, "OnNotNow");
             Until([&] { return !Frame()->IsPanelOpen(ScreenId::RateUsPopup); }, "rate us closed");
         }},
        {"PlayingEgypt", play("2"), nullptr, nullptr},
        {"GameOverEgypt", [&] { UntilWindow(ScreenId::GameOverWindow); }, nullptr, nullptr},
    };
    std::printf("%-14s %-34s %6s %6s\n", "stop", "label", "size", "ratio");
    for (const Stop& stop : stops) {
        stop.reach();
        // A failed ASSERT in a helper returns only from that helper, so the loop has to look for
        // it and stop before it measures the wrong screen.
        if (HasFatalFailure()) return;
        const engine::SceneObject* front = stop.front ? stop.front() : nullptr;
        // A stop that names a front must have one by now; a null front would make MeasureLabels
        // read the dimmed screens behind as well.
        ASSERT_TRUE(front || !stop.front) << "nothing in front at " << stop.name;
        MeasureLabels(stop.name, front);
        if (HasFatalFailure()) return;
        if (stop.leave) stop.leave();
    }
}
