/*
 * Drives the share sheet through its buttons and keys, with a recording window and desktop in
 * place of the real clipboard, mail program and viewer. The fixture takes a picture through
 * ScreenShotter, opens a sheet on the file and keeps what the sheet's callback reports in result.
 * That stays empty while the sheet is open and receives the outcome and the target once it closes,
 * so the tests use it to tell whether a press ended the sheet.
 */
#include "services/local/ShareSheetOverlay.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ScreenShotter.h"
#include "services/ServicePlatform.h"
#include "tests/services/FakeScreen.h"
#include "tests/services/ServiceWorld.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using services_test::ServiceWorld;
using test_support::ScratchDirectory;

// Sees the focus reports that the sheet sends.
struct FocusProbe : engine::Behaviour {
    void OnApplicationFocus(bool focused) override { reports.push_back(focused); }
    // In order of arrival: false when a sheet takes the focus, true when closing it gives the
    // focus back.
    std::vector<bool> reports;
};

struct SheetWorld : ::testing::Test {
    void SetUp() override {
        // The screen and the data directory are installed on the ScreenShotter class, not on one
        // object, so they would outlast the fixture if TearDown did not clear them.
        ScreenShotter::InstallScreen(screen);
        ScreenShotter::InstallDataDirectory(dir.Path());
        engine::SceneObject& object = world.engine.CreateObject("ScreenShotter");
        shotter = &object.AddComponent<ScreenShotter>();
        // A fixed time makes the picture's file name predictable. Years count from 1900 and months
        // from zero, so 121, 0 and 7 with a zero time give 2021-01-07-000000, the name that the
        // failed-write test blocks.
        shotter->SetClock([] {
            std::tm t{};
            t.tm_year = 121;
            t.tm_mday = 7;
            return t;
        });
        shotter->SetAfterCapture([this](const std::string& dest, std::shared_ptr<CapturedTexture>) { shot = dest; });
        focus = &world.engine.CreateObject("Focus").AddComponent<FocusProbe>();
    }
    void TearDown() override {
        ScreenShotter::InstallScreen(nullptr);
        ScreenShotter::InstallDataDirectory({});
    }

    // A game-over capture, written (or failed) by the time this returns.
    std::string Capture() {
        // The order matters: the frame lets the requested capture happen, the wait lets its write
        // finish, and only then is the path that the after-capture callback stored read.
        shotter->CaptureGameArea();
        world.Frames(1);
        shotter->WaitForWrites();
        return shot;
    }

    ShareSheetOverlay& Open(const std::string& file) {
        // Forgets the answer of an earlier sheet, so that a test which opens several cannot take
        // an old result for the new one.
        result.reset();
        return ShareSheetOverlay::Open(world.engine, {file, "Share your high score", "Your score in Zorbly is 7"},
                                       [this](ShareResult r, const std::string& target) { result = {r, target}; });
    }

    bool Press(ShareSheetOverlay& sheet, const char* name) {
        std::string error;
        const bool pressed = sheet.Press(name, "", error);
        // The frame lets the effects of the press, such as closing the sheet and reporting its
        // result, take place before the caller checks them.
        world.Frames(1);
        return pressed;
    }

    ScratchDirectory dir;
    ServiceWorld world{dir.Path()};
    std::shared_ptr<services_test::FakeScreen> screen = std::make_shared<services_test::FakeScreen>(120, 160);
    // Both point to components that belong to the world's engine, so they are valid only as long
    // as the world is.
    ScreenShotter* shotter = nullptr;
    FocusProbe* focus = nullptr;
    std::string shot;
    std::optional<std::pair<ShareResult, std::string>> result;
};

}  // namespace

TEST_F(SheetWorld, CopyAndSaveSayInTheSheetThatTheyAreDoneAndTheSheetStaysOpenUntilDone) {
    const std::string file = Capture();
    ShareSheetOverlay& sheet = Open(file);
    world.Frames(1);
    EXPECT_TRUE(sheet.PictureReady());
    EXPECT_EQ(focus->reports, std::vector<bool>{false});
    const auto closeLabel = [&] {
        std::vector<engine::Button*> buttons;
        sheet.Owner().GetComponentsInChildren(buttons);
        for (engine::Button* button : buttons) {
            // The button is found by its operation because its label is what changes. Calling
            // front() requires that each button in the sheet has a click handler.
            if (button->OnClick().front().operation != "ShareSheet.Cancel") continue;
            std::vector<engine::Text*> label;
            button->Owner().GetComponentsInChildren(label);
            return label.front()->GetText();
        }
        return std::string();
    };
    EXPECT_EQ(closeLabel(), "Cancel");

    EXPECT_TRUE(Press(sheet, "Copy"));
    EXPECT_EQ(world.window.ClipboardText(), "Your score in Zorbly is 7");
    EXPECT_EQ(sheet.Status(), "Copied");
    EXPECT_EQ(closeLabel(), "Done");
    EXPECT_FALSE(result);
    EXPECT_EQ(ServiceOverlay::Topmost(), &sheet);

    EXPECT_TRUE(Press(sheet, "Save"));
    EXPECT_EQ(sheet.Status(), "Saved to Pictures");
    // The copy keeps the capture's file name behind a prefix, as in zorbly-2021-01-07-000000.png,
    // and lands in the Pictures folder that ServiceWorld gives the shell.
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Pictures" / ("zorbly-" + std::filesystem::path(file).filename().string())));
    EXPECT_FALSE(result);

    // The button keeps the name Cancel while its label reads Done. Closing now reports Shared with
    // the latest target: pictures from Save, not clipboard from the earlier Copy.
    EXPECT_TRUE(Press(sheet, "Cancel"));
    EXPECT_EQ(result, std::make_pair(ShareResult::Shared, std::string("pictures")));
    EXPECT_EQ(focus->reports, (std::vector<bool>{false, true}));
    EXPECT_EQ(ServiceOverlay::Topmost(), nullptr);

    // Escape after a copy closes the sheet as Done does.
    Open(file);
    // The cast holds because the sheet opened just above is the topmost overlay.
    EXPECT_TRUE(Press(*static_cast<ShareSheetOverlay*>(ServiceOverlay::Topmost()), "Copy"));
    EXPECT_TRUE(ServiceOverlay::Consume(engine::PlatformEvent::KeyDown(engine::Key::Escape)));
    world.Frames(1);
    EXPECT_EQ(result, std::make_pair(ShareResult::Shared, std::string("clipboard")));
}

TEST_F(SheetWorld, OpenAndEmailCloseTheSheetOnlyWhenAProgramOpened) {
    const std::string file = Capture();
    EXPECT_TRUE(Press(Open(file), "Open"));
    EXPECT_EQ(world.shell.OpenedFiles(), std::vector<std::filesystem::path>{file});
    EXPECT_EQ(result, std::make_pair(ShareResult::Shared, std::string("viewer")));

    EXPECT_TRUE(Press(Open(file), "Email"));
    ASSERT_EQ(world.shell.Mails().size(), 1u);
    EXPECT_EQ(world.shell.Mails()[0].attachment, file);
    EXPECT_EQ(world.shell.Mails()[0].body, "Your score in Zorbly is 7");
    EXPECT_EQ(result, std::make_pair(ShareResult::Shared, std::string("mail")));

    // Without a mail composer the text goes out as a mail link, when a mail
    // application takes such links; with none, the sheet says so.
    world.shell.SetComposerAvailable(false);
    ShareSheetOverlay& unsent = Open(file);
    EXPECT_TRUE(Press(unsent, "Email"));
    EXPECT_FALSE(result);
    EXPECT_NE(unsent.Status().find("No mail program"), std::string::npos) << unsent.Status();
    EXPECT_EQ(ServiceOverlay::Topmost(), &unsent);
    // The same sheet is pressed again: a failed attempt leaves it open and usable, and once the
    // scheme has a handler the second press sends the text and closes it.
    world.shell.AddScheme("mailto");
    EXPECT_TRUE(Press(unsent, "Email"));
    // The title becomes the subject and the text the body, with spaces written as %20. The link
    // carries no picture.
    EXPECT_EQ(ServicePlatform::LastUrl(), "mailto:?subject=Share%20your%20high%20score&body=Your%20score%20in%20Zorbly%20is%207");
    EXPECT_EQ(result, std::make_pair(ShareResult::Shared, std::string("mail")));

    world.shell.SetOpenerAvailable(false);
    ShareSheetOverlay& unopened = Open(file);
    EXPECT_TRUE(Press(unopened, "Open"));
    EXPECT_FALSE(result);
    EXPECT_NE(unopened.Status().find("No application could open the picture"), std::string::npos) << unopened.Status();
    EXPECT_EQ(ServiceOverlay::Topmost(), &unopened);
}

TEST_F(SheetWorld, AFailedWriteLeavesTheTextAloneAndSaysWhy) {
    // A directory where the file should go makes the write fail.
    std::filesystem::create_directory(dir.Path() / "2021-01-07-000000.png");
    // The directory bears the very name that the fixed clock gives the capture, so the two
    // collide.
    ShareSheetOverlay& sheet = Open(Capture());
    world.Frames(1);
    EXPECT_FALSE(sheet.PictureReady());
    EXPECT_NE(sheet.Status().find("The picture cannot be shared"), std::string::npos) << sheet.Status();
    // Save and Open need a picture, so pressing them is refused outright. Email still works and
    // sends the text with an empty attachment path.
    EXPECT_FALSE(Press(sheet, "Save"));
    EXPECT_FALSE(Press(sheet, "Open"));
    EXPECT_FALSE(result);
    EXPECT_TRUE(Press(sheet, "Email"));
    ASSERT_EQ(world.shell.Mails().size(), 1u);
    EXPECT_TRUE(world.shell.Mails()[0].attachment.empty());
}

TEST_F(SheetWorld, CancelAndEscapeReportNotShared) {
    // An empty path opens a sheet without a picture. As nothing was shared before closing, the
    // outcome is NotShared and the target is empty.
    EXPECT_TRUE(Press(Open(""), "Cancel"));
    EXPECT_EQ(result, std::make_pair(ShareResult::NotShared, std::string()));
    Open("");
    EXPECT_TRUE(ServiceOverlay::Consume(engine::PlatformEvent::KeyDown(engine::Key::Escape)));
    world.Frames(1);
    EXPECT_EQ(result, std::make_pair(ShareResult::NotShared, std::string()));
    EXPECT_EQ(ServiceOverlay::Topmost(), nullptr);
}

TEST_F(SheetWorld, TheKeyboardMovesTheHighlightOverThePressableButtonsAndPressesIt) {
    // Without a picture only Copy, Email and Cancel can be pressed.
    ShareSheetOverlay& sheet = Open("");
    world.Frames(1);
    const auto key = [&](engine::Key k, std::uint8_t modifiers = 0) {
        EXPECT_TRUE(ServiceOverlay::Consume(engine::PlatformEvent::KeyDown(k, modifiers)));
    };
    // The highlight is named by its button's operation. It is dereferenced unchecked, so a button
    // has to be highlighted whenever this is called.
    const auto highlighted = [&] { return sheet.Highlighted()->OnClick().front().operation; };
    // The highlight starts on Copy, Right goes to Email and Down to Cancel. From there Right wraps
    // round to Copy, and Tab with Shift steps back over the same edge to Cancel, which Enter then
    // presses.
    EXPECT_EQ(highlighted(), "ShareSheet.Copy");
    key(engine::Key::Right);
    EXPECT_EQ(highlighted(), "ShareSheet.Email");
    key(engine::Key::Down);
    EXPECT_EQ(highlighted(), "ShareSheet.Cancel");
    key(engine::Key::Right);
    EXPECT_EQ(highlighted(), "ShareSheet.Copy");
    key(engine::Key::Tab, engine::kModShift);
    EXPECT_EQ(highlighted(), "ShareSheet.Cancel");
    key(engine::Key::Enter);
    world.Frames(1);
    EXPECT_EQ(result, std::make_pair(ShareResult::NotShared, std::string()));
}
