/*
 * Checks a capture made from a bottom-up RGBA read-back: its full-size RGB image, the half-size
 * texture for showing it, and the texture's lifetime. Each test hands CapturedTexture a synthetic
 * image and a recording screen, then looks at what the capture asked that screen to make and
 * release. The texture may not be there at once, so tests that need it poll for it first. Other
 * cases release early, or leave out the pixels or the screen, and expect no texture at all.
 */
#include "services/CapturedTexture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "services/ScreenSource.h"

namespace {

// A screen that keeps the images its textures were made from.
class RecordingScreen final : public ScreenSource {
public:
    glm::ivec2 Size() const override { return {0, 0}; }
    engine::Image ReadPixels(int, int, int, int) override { return {}; }
    // Keeps its own copy, so a test can look at the pixels after the call. The id is the number of
    // images kept so far: the first texture is 1 and its image is made[0].
    engine::TextureId RegisterTexture(const engine::Image& image) override {
        engine::Image copy(image.Width(), image.Height(), image.Format());
        copy.Pixels() = image.Pixels();
        made.push_back(std::move(copy));
        return static_cast<engine::TextureId>(made.size());
    }
    // Records repeated releases too, so a double release shows up as an extra entry.
    void ReleaseTexture(engine::TextureId texture) override { released.push_back(texture); }

    std::vector<engine::Image> made;
    std::vector<engine::TextureId> released;
};

// A read-back (bottom row first) whose pixel at (x, y), y counted from the
// top, is (base + x, base + 10 y, base + x + y) with alpha 7, which a
// framebuffer may hold.
engine::Image Read(int width, int height, int base) {
    engine::Image image(width, height, engine::PixelFormat::Rgba8);
    // The top row, y = 0, is stored last, at height - 1. The casts wrap values above 255, which
    // happens in the 64 x 64 image, whose colours no test checks.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(x, height - 1 - y,
                      {static_cast<std::uint8_t>(base + x), static_cast<std::uint8_t>(base + 10 * y),
                       static_cast<std::uint8_t>(base + x + y), 7});
    return image;
}

// Asks again after each sleep of a millisecond, up to 5000 times, and stops early once a texture
// appears or none is pending. It can still return kNoTexture, so a caller that needs a texture
// must check.
engine::TextureId ShownTexture(const CapturedTexture& shot) {
    for (int i = 0; i < 5000 && shot.TexturePending() && shot.Texture() == engine::kNoTexture; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return shot.Texture();
}

// Half sizes round down but stay at least 1: 5 becomes 2, and 1 stays 1.
struct HalfCase {
    int width;
    int height;
    int halfWidth;
    int halfHeight;
    glm::u8vec4 topLeft;      // the texture's first pixel
    glm::u8vec4 bottomRight;  // and its last
};

void PrintTo(const HalfCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class CapturedTextureHalf : public ::testing::TestWithParam<HalfCase> {};

TEST_P(CapturedTextureHalf, TheTextureIsHalfTheSizeEachPixelTheRoundedAverageOfFourAndOpaque) {
    const HalfCase& c = GetParam();
    auto screen = std::make_shared<RecordingScreen>();
    auto shot = CapturedTexture::Make(Read(c.width, c.height, 100), screen);

    ASSERT_NE(ShownTexture(*shot), engine::kNoTexture);

    // An assert, not an expectation, because made[0] below needs an entry.
    ASSERT_EQ(screen->made.size(), 1u);
    const engine::Image& shown = screen->made[0];
    ASSERT_EQ(shown.Width(), c.halfWidth);
    ASSERT_EQ(shown.Height(), c.halfHeight);
    EXPECT_EQ(shown.At(0, 0), c.topLeft);
    // For 4 x 4 the last pixel averages red 102 and 103 to 102.5, rounded up to 103, green 120 and
    // 130 to 125, and blue 104, 105, 105 and 106 to 105.
    EXPECT_EQ(shown.At(c.halfWidth - 1, c.halfHeight - 1), c.bottomRight);
    EXPECT_EQ(shot->Width(), c.width) << "the capture keeps its own size";
}

// 4 x 4: the first pixel averages x 0-1 and y 0-1: r 100.5 rounds up to
// 101, g 105, b 101; the last averages x 2-3, y 2-3. An odd edge (5 wide)
// leaves its last column out, as a mipmap does; a single row or column is
// averaged with itself.
INSTANTIATE_TEST_SUITE_P(Sizes, CapturedTextureHalf,
                         ::testing::Values(HalfCase{4, 4, 2, 2, {101, 105, 101, 255}, {103, 125, 105, 255}},
                                           HalfCase{5, 2, 2, 1, {101, 105, 101, 255}, {103, 105, 103, 255}},
                                           HalfCase{1, 1, 1, 1, {100, 100, 100, 255}, {100, 100, 100, 255}}));

TEST(CapturedTexture, ThePixelsAreTheReadImageInRgb) {
    auto shot = CapturedTexture::Make(Read(3, 2, 40), std::make_shared<RecordingScreen>());

    const engine::Image& rgb = shot->Pixels();

    ASSERT_EQ(rgb.Format(), engine::PixelFormat::Rgb8);
    ASSERT_EQ(rgb.Width(), 3);
    ASSERT_EQ(rgb.Height(), 2);
    EXPECT_EQ(rgb.At(0, 0), glm::u8vec4(40, 40, 40, 255));
    // From base 40 at x 2, y 1: 40 + 2, 40 + 10 and 40 + 3. Row 1 is the bottom row, which the
    // read-back held first, so the image has been turned top row first. Alpha reads 255, not the 7
    // that was read.
    EXPECT_EQ(rgb.At(2, 1), glm::u8vec4(42, 50, 43, 255));
    // Compares addresses, so an equal copy would fail.
    EXPECT_EQ(shot->FuturePixels().get().get(), &rgb) << "the writer gets the same image";
}

TEST(CapturedTexture, ATextureIsMadeOnceAndReleasedOnce) {
    auto screen = std::make_shared<RecordingScreen>();
    auto shot = CapturedTexture::Make(Read(4, 4, 0), screen);

    const engine::TextureId texture = ShownTexture(*shot);
    // Asking again must give the same id, not register a second texture.
    EXPECT_EQ(shot->Texture(), texture);
    EXPECT_FALSE(shot->TexturePending());
    shot->Release();
    shot->Release();
    // Destroying the capture after two explicit releases must not release the texture a third
    // time.
    shot.reset();

    EXPECT_EQ(screen->made.size(), 1u);
    EXPECT_EQ(screen->released, (std::vector<engine::TextureId>{texture}));
}

TEST(CapturedTexture, ReleasedBeforeItsImageIsReadyItMakesNoTexture) {
    auto screen = std::make_shared<RecordingScreen>();
    auto shot = CapturedTexture::Make(Read(64, 64, 0), screen);

    shot->Release();
    // Fetches the image after the release, so the checks below cover a capture whose image exists
    // and still must not become a texture.
    shot->Pixels();

    EXPECT_FALSE(shot->TexturePending());
    EXPECT_EQ(shot->Texture(), engine::kNoTexture);
    EXPECT_TRUE(screen->made.empty());
}

struct NothingCase {
    const char* name;
    bool pixels;
    bool screen;
};

void PrintTo(const NothingCase& c, std::ostream* out) { *out << c.name; }

class CapturedTextureWithout : public ::testing::TestWithParam<NothingCase> {};

TEST_P(CapturedTextureWithout, NoTextureIsEverPending) {
    auto screen = std::make_shared<RecordingScreen>();
    auto shot = CapturedTexture::Make(GetParam().pixels ? Read(4, 4, 0) : engine::Image(),
                                      GetParam().screen ? screen : nullptr);

    // Checked straight after Make, with no polling: a capture that can't have a texture must not
    // report one as pending even briefly, or a caller would wait for nothing.
    EXPECT_FALSE(shot->TexturePending());
    EXPECT_EQ(shot->Texture(), engine::kNoTexture);
    // Emptiness depends on the pixels alone; without a screen the capture still holds its image.
    EXPECT_EQ(shot->Empty(), !GetParam().pixels);
    EXPECT_EQ(shot->Pixels().Empty(), !GetParam().pixels);
}

// The last argument names each case from its name field, which therefore must be unique and hold
// only letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Captures, CapturedTextureWithout,
                         ::testing::Values(NothingCase{"Pixels", false, true}, NothingCase{"AScreen", true, false}),
                         [](const ::testing::TestParamInfo<NothingCase>& info) { return std::string(info.param.name); });

}  // namespace
