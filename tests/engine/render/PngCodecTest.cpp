/*
 * Drives PngCodec through memory and through files. Pattern draws a test image, Encoded compresses
 * it, and the tests decode the bytes again, read header fields at their fixed offsets, or damage
 * the bytes and expect a refusal with a message. The file tests each work in a directory of their
 * own, where they count entries or read neighbouring files to see what a write did besides its
 * target.
 */
#include "engine/render/PngCodec.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

#include "tests/support/FileSizeCap.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using engine::Image;
using engine::PixelFormat;
using engine::PngCodec;

// Smooth gradients with some detail, like a drawn frame: every pixel and
// channel differs, so a swapped channel or row shows.
Image Pattern(int width, int height, PixelFormat format) {
    Image image(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red and green stay below 255 since x < width and y < height, and alpha stays between
            // 56 and 255, so no channel overflows its byte.
            image.Set(x, y, glm::u8vec4(x * 255 / width, y * 255 / height, (x * 7 + y * 3) % 256, 255 - (x + y) % 200));
        }
    }
    return image;
}

// The caller must make sure that four bytes exist from the given offset on. Each byte is widened
// to 32 unsigned bits first, as a plain byte would be promoted to a signed int and shifted by 24
// into its sign bit.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

std::vector<std::uint8_t> Encoded(const Image& image, int level = PngCodec::kFastLevel) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return void.
    // After a failure the test goes on with whatever bytes hold.
    EXPECT_TRUE(PngCodec::Encode(image, bytes, error, level)) << error;
    return bytes;
}

class TemporaryDirectory {
public:
    std::string File(const std::string& name) const { return (scratch_.Path() / name).string(); }
    const std::filesystem::path& Path() const { return scratch_.Path(); }

private:
    test_support::ScratchDirectory scratch_;
};

struct RoundTripCase {
    PixelFormat format;
    int level;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << (c.format == PixelFormat::Rgb8 ? "RGB" : "RGBA") << " at level " << c.level;
}

class PngRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(PngRoundTrip, DecodesToTheSamePixels) {
    // With 37 pixels a row takes 111 bytes in RGB and 148 in RGBA, so rows wrongly padded to a
    // multiple of four would show in the RGB cases.
    const Image original = Pattern(37, 23, GetParam().format);
    const std::vector<std::uint8_t> bytes = Encoded(original, GetParam().level);
    Image decoded;
    std::string error;
    ASSERT_TRUE(PngCodec::Decode(bytes, decoded, error)) << error;
    EXPECT_EQ(decoded.Width(), 37);
    EXPECT_EQ(decoded.Height(), 23);
    EXPECT_EQ(decoded.Format(), GetParam().format);
    EXPECT_EQ(decoded.Pixels(), original.Pixels());
}

// In zlib's terms level 0 stores without compressing, 9 compresses hardest and -1 asks for the
// library's default.
INSTANTIATE_TEST_SUITE_P(FormatsAndLevels, PngRoundTrip,
                         testing::Values(RoundTripCase{PixelFormat::Rgb8, 0}, RoundTripCase{PixelFormat::Rgb8, 1},
                                         RoundTripCase{PixelFormat::Rgb8, -1}, RoundTripCase{PixelFormat::Rgb8, 9},
                                         RoundTripCase{PixelFormat::Rgba8, 1}, RoundTripCase{PixelFormat::Rgba8, -1}));

TEST(PngCapture, A540By720RgbImageHasItsHeaderAndAReasonableSize) {
    const Image capture = Pattern(540, 720, PixelFormat::Rgb8);
    const std::vector<std::uint8_t> fast = Encoded(capture, PngCodec::kFastLevel);
    const std::vector<std::uint8_t> small = Encoded(capture, 9);
    // The 8-byte signature and the 25-byte IHDR chunk take 33 bytes. This must be an ASSERT,
    // because the fixed offsets below would otherwise read past the end of a shorter result.
    ASSERT_GT(fast.size(), 33u);
    EXPECT_EQ(std::string(fast.begin() + 12, fast.begin() + 16), "IHDR");
    EXPECT_EQ(BigEndian(fast, 16), 540u);
    EXPECT_EQ(BigEndian(fast, 20), 720u);
    EXPECT_EQ(fast[24], 8) << "bit depth";
    EXPECT_EQ(fast[25], 2) << "colour type: RGB without alpha";
    EXPECT_EQ(fast[28], 0) << "not interlaced";
    // 540 * 720 * 3 is 1166400 bytes, so the fast level must stay below 291600.
    const std::size_t raw = 540u * 720u * 3u;
    EXPECT_LT(fast.size(), raw / 4);
    EXPECT_LE(small.size(), fast.size());

    TemporaryDirectory directory;
    std::string error;
    ASSERT_TRUE(PngCodec::WriteFile(directory.File("capture.png"), capture, error)) << error;
    // WriteFile is given no level, so equal sizes tie its default to what kFastLevel produces.
    EXPECT_EQ(std::filesystem::file_size(directory.File("capture.png")), fast.size());
}

TEST(PngFiles, WritingReplacesAnOldFileAndLeavesNothingElseBehind) {
    TemporaryDirectory directory;
    const std::string path = directory.File("shot.png");
    std::string error;
    ASSERT_TRUE(PngCodec::WriteFile(path, Pattern(8, 8, PixelFormat::Rgb8), error)) << error;
    // The second image differs in size and format, so the checks below cannot pass on the first
    // file's content.
    ASSERT_TRUE(PngCodec::WriteFile(path, Pattern(16, 4, PixelFormat::Rgba8), error)) << error;
    Image read;
    ASSERT_TRUE(PngCodec::ReadFile(path, read, error)) << error;
    EXPECT_EQ(read.Width(), 16);
    EXPECT_EQ(read.Format(), PixelFormat::Rgba8);
    // A temporary file left by either write would be a second entry.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 1);
}

TEST(PngFiles, AFileThatCannotBeWrittenIsReportedByName) {
    TemporaryDirectory directory;
    // The parent folder is never created, so the system's own reason has to reach the message
    // along with the full path.
    const std::string path = directory.File("missing-folder/shot.png");
    std::string error;
    EXPECT_FALSE(PngCodec::WriteFile(path, Pattern(4, 4, PixelFormat::Rgb8), error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST(PngFiles, AFailedWriteKeepsTheOldFile) {
    TemporaryDirectory directory;
    const std::string path = directory.File("shot.png");
    std::string error;
    ASSERT_TRUE(PngCodec::WriteFile(path, Pattern(8, 8, PixelFormat::Rgb8), error)) << error;
    // The cap is set 8 bytes above the old file's size: the 8 x 8 image fitted, while the 256 x
    // 256 one runs into the limit partway. The cap lives only in the inner block, before the old
    // file is read back.
    const auto written = std::filesystem::file_size(path);
    {
        // The disk fills up halfway through the new file.
        test_support::FileSizeCap cap(written + 8);
        EXPECT_FALSE(PngCodec::WriteFile(path, Pattern(256, 256, PixelFormat::Rgb8), error));
    }
    EXPECT_NE(error.find(path), std::string::npos) << error;
    Image read;
    ASSERT_TRUE(PngCodec::ReadFile(path, read, error)) << error;
    EXPECT_EQ(read.Width(), 8);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 1);
}

// Whatever is planted where a careless writer would put its temporary file
// (a link to another file) is never followed.
TEST(PngFiles, ALinkPlantedBesideTheFileIsNeverFollowed) {
    TemporaryDirectory directory;
    const std::string path = directory.File("shot.png");
    const std::string victim = directory.File("victim.txt");
    std::ofstream(victim) << "keep me";
    // Opening this name for writing without care would go through the link and overwrite
    // victim.txt.
    std::filesystem::create_symlink(victim, path + ".tmp");
    std::string error;
    ASSERT_TRUE(PngCodec::WriteFile(path, Pattern(8, 8, PixelFormat::Rgb8), error)) << error;
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    Image read;
    EXPECT_TRUE(PngCodec::ReadFile(path, read, error)) << error;
}

TEST(PngFiles, AMissingFileIsReportedByName) {
    Image read;
    std::string error;
    EXPECT_FALSE(PngCodec::ReadFile("/nonexistent/zorbly.png", read, error));
    EXPECT_NE(error.find("/nonexistent/zorbly.png"), std::string::npos) << error;
}

// Damaged data: each must fail with a message, never crash or allocate wildly.
struct DamageCase {
    // The name becomes part of the test's name, so it may hold only letters, digits and
    // underscores. The message is a fragment that the error must contain, not its whole text.
    const char* name;
    void (*damage)(std::vector<std::uint8_t>&);
    const char* message;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// The checksum covers the chunk's type and its 13 data bytes, 17 bytes from offset 12, and is
// stored at offset 29 with the highest byte first. Without this step an edited header could be
// refused for its checksum before its size is looked at.
void FixHeaderCrc(std::vector<std::uint8_t>& bytes) {
    const auto crc = static_cast<std::uint32_t>(crc32(0, bytes.data() + 12, 17));
    for (int i = 0; i < 4; ++i) {
        bytes[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
}

const DamageCase kDamage[] = {
    {"NotAPng", [](std::vector<std::uint8_t>& b) { b[1] = 'X'; }, "not a PNG"},
    {"Empty", [](std::vector<std::uint8_t>& b) { b.clear(); }, "not a PNG"},
    {"Truncated", [](std::vector<std::uint8_t>& b) { b.resize(b.size() / 2); }, "damaged"},
    {"ScrambledPixels",
     [](std::vector<std::uint8_t>& b) {
         // Starts past the header and stops short of the end, so the signature, IHDR and the
         // closing IEND chunk stay whole and only what lies between is hurt. The subtraction is
         // unsigned and needs at least 20 bytes.
         for (std::size_t i = 60; i < b.size() - 20; i += 7) {
             // XOR with a value other than zero changes every byte it touches.
             b[i] ^= 0x5A;
         }
     },
     "damaged"},
    {"HugeHeader",
     [](std::vector<std::uint8_t>& b) {
         // The width fills bytes 16 to 19. For 64 it is 00 00 00 40, and setting byte 17 to 1
         // makes it 00 01 00 40, which is 65600.
         b[16] = 0;
         b[17] = 1;  // 65536 + the old width
         FixHeaderCrc(b);
     },
     "allowed"},
};

class PngDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(PngDamage, IsRefusedWithAClearMessage) {
    std::vector<std::uint8_t> bytes = Encoded(Pattern(64, 64, PixelFormat::Rgb8));
    GetParam().damage(bytes);
    Image decoded;
    std::string error;
    EXPECT_FALSE(PngCodec::Decode(bytes, decoded, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    // A refused file must not hand out a partly filled image.
    EXPECT_TRUE(decoded.Empty());
}

INSTANTIATE_TEST_SUITE_P(DamagedData, PngDamage, testing::ValuesIn(kDamage),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(PngEncode, RefusesAnEmptyImageAndAnUnknownLevel) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(PngCodec::Encode(Image(), bytes, error));
    EXPECT_NE(error.find("empty"), std::string::npos);
    // zlib's levels end at 9, and the message has to name the level that was asked for.
    EXPECT_FALSE(PngCodec::Encode(Pattern(2, 2, PixelFormat::Rgb8), bytes, error, 12));
    EXPECT_NE(error.find("12"), std::string::npos);
}

}  // namespace
