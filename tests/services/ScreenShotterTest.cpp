/*
 * Tests ScreenShotter from the request for a capture to the file on disk. The fake screen is
 * painted with the number of the frame being drawn, so a pixel tells which frame and which row it
 * came from. A request made during a frame is served after that frame's drawing: the capture is
 * handed to the callback with its path, while a worker writes the PNG, so tests wait for the
 * writes before they look at files. The screen and the data directory are installed through static
 * calls, so each test has to uninstall them again.
 */
#include "services/ScreenShotter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/render/PngCodec.h"
#include "services/CaptureArchive.h"
#include "services/CapturedTexture.h"
#include "tests/services/FakeScreen.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using services_test::FakeScreen;
using test_support::ScratchDirectory;

constexpr float kFrame = 1.0f / 60.0f;

// The fields of std::tm are offset: years count from 1900 and months from 0, so 7 March 2021 is
// stored as year 121, month 2, day 7.
std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// Asks for a game-area capture from inside a frame's updates, the way the
// game-over handler does.
class GameOverStandIn : public engine::Behaviour {
public:
    explicit GameOverStandIn(ScreenShotter& shotter) : shotter_(shotter) {}
    void EndGameInNextFrame() { armed_ = true; }
    void OnFrame() override {
        if (armed_) {
            // Disarmed before the request, so one game over asks for exactly one capture however
            // many frames follow.
            armed_ = false;
            shotter_.CaptureGameArea();
        }
    }

private:
    ScreenShotter& shotter_;
    bool armed_ = false;
};

// The capture's texture, once its image has been made on its thread.
engine::TextureId ShownTexture(const CapturedTexture& shot) {
    // Waits at most about five seconds, in steps of a millisecond, and stops early once the
    // texture exists or is no longer pending. After a timeout the result is kNoTexture, which the
    // callers' checks then report.
    for (int i = 0; i < 5000 && shot.TexturePending() && shot.Texture() == engine::kNoTexture; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return shot.Texture();
}

struct Handed {
    std::string dest;
    std::shared_ptr<CapturedTexture> texture;
    int framesDrawn;  // by the time it was handed on
};

// A shotter in an engine whose drawer paints the fake screen with the number
// of frames drawn so far, writing into a scratch data directory at a clock
// the test sets.
struct Shotter : ::testing::Test {
    // Declared before the engine and therefore destroyed after it: the shotter, which the engine
    // owns, can finish its files before the directory is removed.
    ScratchDirectory data;
    std::shared_ptr<FakeScreen> screen = std::make_shared<FakeScreen>(1080, 1920);
    engine::Engine engine;
    // Both pointers refer to components owned by the engine's object and are valid only as long as
    // it lives.
    ScreenShotter* shotter = nullptr;
    GameOverStandIn* gameOver = nullptr;
    std::tm now = LocalTime(2021, 3, 7, 14, 25, 30);
    std::vector<Handed> handed;
    int framesDrawn = 0;

    void SetUp() override {
        ScreenShotter::InstallScreen(screen);
        ScreenShotter::InstallDataDirectory(data.Path());
        // The count is raised before painting, so the first frame carries stamp 1. The drawer
        // reads the screen member at each call, so a test that replaces the screen gets the new
        // one painted. The stamp is one byte and wraps after 255 frames.
        engine.SetDrawer([this] { screen->Paint(static_cast<std::uint8_t>(++framesDrawn)); });
        engine::SceneObject& object = engine.CreateObject("ScreenShotter");
        shotter = &object.AddComponent<ScreenShotter>();
        gameOver = &object.AddComponent<GameOverStandIn>(*shotter);
        // Reads the member at each capture, so a test moves the clock by assigning to now.
        shotter->SetClock([this] { return now; });
        shotter->SetAfterCapture([this](const std::string& dest, std::shared_ptr<CapturedTexture> texture) {
            // The frame count is noted at the moment of the call, which lets a test tell a
            // hand-off in the same frame from one in the next.
            handed.push_back({dest, std::move(texture), framesDrawn});
        });
    }
    // The installed screen and directory outlive the fixture unless they are cleared here, and
    // would reach the next test.
    void TearDown() override {
        ScreenShotter::InstallScreen(nullptr);
        ScreenShotter::InstallDataDirectory({});
    }

    // One game over: the capture is asked for during a frame and handed on
    // at its end; the file is then waited for.
    const Handed& GameOver() {
        gameOver->EndGameInNextFrame();
        engine.Advance(kFrame);
        shotter->WaitForWrites();
        EXPECT_FALSE(handed.empty());
        // The reference points into a vector that grows with the next capture, so it must not be
        // used after another GameOver. Tests that need two captures copy the texture pointer or
        // the path first.
        return handed.back();
    }

    std::filesystem::path FileAt(const std::tm& t) const { return data.Path() / CaptureFileName(t); }
    static std::string CaptureFileName(const std::tm& t);
};

// Repeats the shotter's naming by hand, so that a change of the format shows up as a failure. The
// result, such as 2021-03-07-142530.png, is 21 characters long and fits the buffer.
std::string Shotter::CaptureFileName(const std::tm& t) {
    char name[32];
    std::strftime(name, sizeof name, "%Y-%m-%d-%H%M%S.png", &t);
    return name;
}

struct AreaCase {
    int width;
    int height;
    int capturedHeight;
    int topRow;     // the screen row (from the bottom) in the image's first row
    int bottomRow;  // the screen row in its last row
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case as its screen size
// instead of raw bytes.
void PrintTo(const AreaCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class ShotterArea : public Shotter, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(ShotterArea, HoldsTheTopThreeQuartersOfTheScreen) {
    const AreaCase& c = GetParam();
    // Replaces the screen that SetUp installed. Both the member and the installed pointer must
    // change, since the drawer paints the first and the shotter reads the second.
    screen = std::make_shared<FakeScreen>(c.width, c.height);
    ScreenShotter::InstallScreen(screen);

    const engine::Image& image = GameOver().texture->Pixels();

    ASSERT_EQ(image.Width(), c.width);
    ASSERT_EQ(image.Height(), c.capturedHeight);
    EXPECT_EQ(image.Format(), engine::PixelFormat::Rgb8);
    // Images run from the top down and screen rows from the bottom up. For 1080x1920 the capture
    // has 1440 rows, so its first row is screen row 1919 and its last is 1919 - 1439 = 480.
    EXPECT_EQ(FakeScreen::RowOf(image, 0, 0), c.topRow);
    EXPECT_EQ(FakeScreen::RowOf(image, c.width - 1, c.capturedHeight - 1), c.bottomRow);
}

// 1081 x 0.75 = 810.75 rows, truncated; the rectangle's bottom edge (270.25)
// truncates too, so the topmost screen row is the one left out.
INSTANTIATE_TEST_SUITE_P(Screens, ShotterArea,
                         ::testing::Values(AreaCase{1080, 1920, 1440, 1919, 480}, AreaCase{608, 1081, 810, 1079, 270},
                                           AreaCase{540, 960, 720, 959, 240}));

TEST_F(Shotter, CapturesTheFrameDrawnInTheFrameOfTheGameOverAndHandsItOnInThatFrame) {
    // Two frames pass first, so that a capture of an earlier frame would carry a stamp other than
    // 3.
    engine.Advance(kFrame);
    engine.Advance(kFrame);
    gameOver->EndGameInNextFrame();
    engine.Advance(kFrame);

    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].framesDrawn, 3) << "handed on in the frame of the game over, after its drawing";
    EXPECT_EQ(FakeScreen::StampOf(handed[0].texture->Pixels(), 0, 0), 3) << "the pixels of the third frame";
    // The texture's image is prepared on another thread, so its handle may not exist yet when the
    // capture is handed on.
    const FakeScreen::Shown shown = screen->ShownBy(ShownTexture(*handed[0].texture));
    EXPECT_EQ(shown.stamp, 3) << "the texture shows the same frame";
    EXPECT_EQ(shown.size, glm::ivec2(540, 720)) << "the texture is half the capture's size, about as it is shown";
    EXPECT_EQ(handed[0].texture, shotter->capturedTexture);

    engine.Advance(kFrame);
    EXPECT_EQ(handed.size(), 1u) << "one capture per request";
}

TEST_F(Shotter, WritesThePngOfTheCaptureIntoTheDataDirectory) {
    const Handed& shot = GameOver();

    EXPECT_EQ(shot.dest, (data.Path() / "2021-03-07-142530.png").string());
    engine::Image onDisk;
    std::string error;
    ASSERT_TRUE(engine::PngCodec::ReadFile(shot.dest, onDisk, error)) << error;
    EXPECT_EQ(onDisk.Width(), shot.texture->Width());
    EXPECT_EQ(onDisk.Height(), shot.texture->Height());
    EXPECT_EQ(onDisk.Format(), engine::PixelFormat::Rgb8);
    // PNG is lossless, so the pixels read back must be equal byte for byte.
    EXPECT_TRUE(onDisk.Pixels() == shot.texture->Pixels().Pixels()) << "the file holds the captured pixels";
    EXPECT_EQ(data.Entries(), (std::set<std::string>{"2021-03-07-142530.png"})) << "no temporary file is left";
}

TEST_F(Shotter, GameOversInDifferentSecondsLeaveOneFileEachAndTheSameSecondANumberedOne) {
    GameOver();
    now = LocalTime(2021, 3, 7, 14, 25, 31);
    GameOver();
    // Remembers the stamp of the capture that took the plain name, to prove below that the next
    // one did not overwrite it.
    const int firstOfTheSecond = framesDrawn;
    EXPECT_EQ(data.Entries(), (std::set<std::string>{"2021-03-07-142530.png", "2021-03-07-142531.png"}));

    // Another game over within 14:25:31 keeps that second's file and adds
    // its own capture of a later frame.
    GameOver();
    EXPECT_EQ(data.Entries(), (std::set<std::string>{"2021-03-07-142530.png", "2021-03-07-142531.png",
                                                     "2021-03-07-142531-2.png"}));
    const std::pair<std::string, int> stamps[] = {{"2021-03-07-142531.png", firstOfTheSecond},
                                                  {"2021-03-07-142531-2.png", framesDrawn}};
    for (const auto& [name, stamp] : stamps) {
        engine::Image onDisk;
        std::string error;
        ASSERT_TRUE(engine::PngCodec::ReadFile((data.Path() / name).string(), onDisk, error)) << error;
        EXPECT_EQ(FakeScreen::StampOf(onDisk, 0, 0), stamp) << name;
    }
}

struct UnwritableCase {
    // Also becomes the end of the test's name, so it may hold only letters and digits.
    const char* name;
    // Makes the data directory unusable; returns the reason the log names.
    std::string (*spoil)(const std::filesystem::path& directory);
};

void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }

class ShotterUnwritable : public Shotter, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(ShotterUnwritable, LogsTheErrorAndStillHandsOnTheCaptureWithAnEmptyPath) {
    // Nothing creates this directory. The first case leaves it missing, and the second puts a
    // regular file at its path.
    const std::filesystem::path directory = data.Path() / "gone";
    const std::string reason = GetParam().spoil(directory);
    ScreenShotter::InstallDataDirectory(directory);
    engine::ScopedLogCapture log;

    const Handed& shot = GameOver();

    EXPECT_EQ(shot.dest, "");
    ASSERT_TRUE(shot.texture);
    EXPECT_EQ(shot.texture->Height(), 1440) << "the game over window still gets the capture";
    // The log must name the file that was lost, although the callback gets an empty path.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (directory / "2021-03-07-142530.png").string()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, reason));
}

INSTANTIATE_TEST_SUITE_P(
    Directories, ShotterUnwritable,
    ::testing::Values(UnwritableCase{"Missing",
                                     [](const std::filesystem::path&) -> std::string { return "does not exist"; }},
                      UnwritableCase{"AFileInItsPlace", [](const std::filesystem::path& directory) -> std::string {
                                         std::ofstream(directory) << "not a directory";
                                         return "is not a directory";
                                     }}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

TEST_F(Shotter, AWriteThatFailsOnTheWorkerIsLoggedWithThePath) {
    // A directory in the file's place (with something in it) cannot be
    // renamed over, which no check before the hand-off can see.
    const std::filesystem::path blocked = FileAt(now);
    std::filesystem::create_directory(blocked);
    // The entry matters: rename can replace an empty directory on no account with a file, but a
    // filled one also shows that nothing inside was cleared away.
    std::ofstream(blocked / "keep") << "x";
    engine::ScopedLogCapture log;

    const Handed& shot = GameOver();

    // The path is non-empty here, unlike for an unusable directory: that is found before the
    // hand-off, while this failure only shows up on the worker.
    EXPECT_EQ(shot.dest, blocked.string()) << "the path was handed on before the write";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'" + blocked.string() + "'"));
    EXPECT_TRUE(std::filesystem::exists(blocked / "keep")) << "nothing in the way is destroyed";
}

// Games that end within one second keep a screenshot each, and the data
// directory keeps the newest games only: an older game's screenshot goes
// with the replay beside it, and the player's other files stay.
TEST_F(Shotter, EveryGameGetsItsOwnFileAndOnlyTheNewestGamesAreKept) {
    std::ofstream(data.Path() / "notes.png") << "mine";
    // Five games more than are kept, so exactly the first five must disappear.
    const std::size_t games = CaptureArchive::kKeptGames + 5;
    std::vector<std::filesystem::path> screenshots;
    for (std::size_t game = 0; game < games; ++game) {
        // The clock stands still throughout, so all these games fall into one second and differ
        // only by the number in their names.
        screenshots.emplace_back(GameOver().dest);
        std::filesystem::path replay = screenshots.back();
        // The replay shares the screenshot's name apart from its extension, which is how the two
        // belong together. replace_extension changes the path in place, so replay now names the
        // new file.
        std::ofstream(replay.replace_extension(".zrp")) << "replay";
    }
    EXPECT_EQ(std::set<std::filesystem::path>(screenshots.begin(), screenshots.end()).size(), games)
        << "two games shared a name";
    for (std::size_t game = 0; game < games; ++game) {
        std::filesystem::path replay = screenshots[game];
        replay.replace_extension(".zrp");
        // With five games too many, games 0 to 4 are gone and game 5 is the oldest one left.
        const bool kept = game >= games - CaptureArchive::kKeptGames;
        EXPECT_EQ(std::filesystem::exists(screenshots[game]), kept) << screenshots[game];
        EXPECT_EQ(std::filesystem::exists(replay), kept) << replay;
    }
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "notes.png"));
}

// A run without a data directory keeps nothing on purpose: it says nothing
// about a screenshot it was never meant to keep, and counts none unsaved.
TEST_F(Shotter, WithoutADataDirectoryHandsOnTheCaptureWithAnEmptyPathQuietly) {
    ScreenShotter::InstallDataDirectory({});
    engine::ScopedLogCapture log;

    EXPECT_EQ(GameOver().dest, "");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << "an error for a screenshot nobody asked to keep";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, ""));
    EXPECT_EQ(ScreenShotter::UnsavedCaptures(), 0);
}

TEST_F(Shotter, EachCaptureIsANewTextureReleasedByWhoeverShowsItOrWhenNobodyHoldsIt) {
    std::shared_ptr<CapturedTexture> first = GameOver().texture;
    ASSERT_NE(ShownTexture(*first), engine::kNoTexture);
    std::shared_ptr<CapturedTexture> second = GameOver().texture;
    ASSERT_NE(ShownTexture(*second), engine::kNoTexture);
    // The recorded hand-offs own the textures too. Without them, the first capture is held by this
    // test alone, and the second by this test and the shotter.
    handed.clear();

    EXPECT_NE(first->Texture(), second->Texture());
    EXPECT_EQ(screen->LiveTextures().size(), 2u) << "a capture kept by the game over window survives the next one";

    // Releasing twice must reach the screen only once; a second release of the same texture would
    // be counted as a bad one.
    second->Release();
    second->Release();
    EXPECT_EQ(second->Texture(), engine::kNoTexture);
    EXPECT_EQ(second->Height(), 1440) << "the image outlives its texture";

    // This was the last owner, so destroying the capture releases its texture. The second was
    // released by hand above, which leaves none alive.
    first.reset();
    EXPECT_EQ(screen->LiveTextures().size(), 0u);
    EXPECT_EQ(screen->BadReleases(), 0);

    second.reset();
    // The shotter still holds the latest capture. Only after this reset does the second one's
    // destructor run, and it must not release the texture again.
    shotter->capturedTexture.reset();
    EXPECT_EQ(screen->BadReleases(), 0) << "a released texture is not released again";
}

TEST_F(Shotter, AWholeScreenCaptureTakesTheNextFramesPixelsWithNoFileAndNoCallBack) {
    // Asked for between frames, so the request waits for the next frame and takes its pixels,
    // stamp 1.
    shotter->CaptureScreenShot();
    engine.Advance(kFrame);
    shotter->WaitForWrites();

    ASSERT_TRUE(shotter->capturedTexture);
    const engine::Image& image = shotter->capturedTexture->Pixels();
    EXPECT_EQ(image.Width(), 1080);
    EXPECT_EQ(image.Height(), 1920);
    EXPECT_EQ(FakeScreen::RowOf(image, 0, 0), 1919);
    EXPECT_EQ(FakeScreen::RowOf(image, 0, 1919), 0);
    EXPECT_EQ(FakeScreen::StampOf(image, 0, 0), 1);
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(data.Entries().empty());

    // A further frame paints stamp 2; the stored capture must keep stamp 1.
    engine.Advance(kFrame);
    EXPECT_EQ(FakeScreen::StampOf(shotter->capturedTexture->Pixels(), 0, 0), 1) << "one capture per request";
}

TEST_F(Shotter, WithNoScreenInstalledTheGameStillGoesOn) {
    ScreenShotter::InstallScreen(nullptr);
    engine::ScopedLogCapture log;

    const Handed& shot = GameOver();

    EXPECT_EQ(shot.dest, "");
    ASSERT_TRUE(shot.texture);
    // The callback still gets a capture object, only with an empty image and no texture, so a
    // receiver need not handle a null pointer.
    EXPECT_TRUE(shot.texture->Pixels().Empty());
    EXPECT_EQ(shot.texture->Texture(), engine::kNoTexture);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no screen"));
}

TEST(ShotterLifetime, DestroyingTheShotterFinishesTheFilesItHandedOn) {
    // Declared outside the inner block, so the directory and the path outlive the engine and can
    // be checked after it is gone.
    ScratchDirectory data;
    std::string dest;
    {
        engine::Engine engine;
        ScreenShotter::InstallScreen(std::make_shared<FakeScreen>(1080, 1920));
        ScreenShotter::InstallDataDirectory(data.Path());
        auto& shotter = engine.CreateObject("ScreenShotter").AddComponent<ScreenShotter>();
        shotter.SetAfterCapture([&](const std::string& path, std::shared_ptr<CapturedTexture>) { dest = path; });
        shotter.CaptureGameArea();
        // There is no WaitForWrites after this on purpose: the block ends at once, and destroying
        // the engine with its shotter has to complete the pending file.
        engine.Advance(kFrame);
    }
    // This test has no fixture to clear the static installations, so it does so itself before the
    // first assertion can end it.
    ScreenShotter::InstallScreen(nullptr);
    ScreenShotter::InstallDataDirectory({});

    ASSERT_FALSE(dest.empty());
    engine::Image onDisk;
    std::string error;
    EXPECT_TRUE(engine::PngCodec::ReadFile(dest, onDisk, error)) << error;
}

}  // namespace
