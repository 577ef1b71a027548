/*
 * Checks the WAV encoder and the file writer apart from any music. Encoded bytes go through the
 * tests' own parser, so header fields, chunk sizes and sample values are compared with what a
 * reader would see. The file tests then compare disk contents with the encoder's output and
 * provoke failures with paths that cannot be written.
 */
#include "tools/soundgen/WavWriter.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/tools/TempDir.h"
#include "tests/tools/WavParser.h"

namespace soundgen {
namespace {

using testing::ParseWav;
using testing::ReadFileBytes;

TEST(WavWriter, HeaderDescribesMono16BitPcmAndSizesMatchTheBytes) {
    const std::vector<float> samples(1001, 0.25f);
    const testing::ParsedWav wav = ParseWav(EncodeWav(samples));
    ASSERT_EQ(wav.error, "");
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.sampleRate, 44100u);
    EXPECT_EQ(wav.byteRate, 88200u);
    EXPECT_EQ(wav.blockAlign, 2);
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_EQ(wav.samples.size(), samples.size());
}

TEST(WavWriter, SamplesRoundToSixteenBitsAndClampAtFullScale) {
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f, 1e-6f};
    const testing::ParsedWav wav = ParseWav(EncodeWav(samples));
    ASSERT_EQ(wav.error, "");
    // The values fit a scale of 32767 with halves rounded away from zero: 0.5 gives 16383.5 and
    // becomes 16384. Input beyond full scale is clamped to the same limits on both sides, so -3.0
    // gives -32767 and -32768 does not appear.
    const std::vector<std::int16_t> expected{0, 16384, -16384, 32767, -32767, 32767, -32767, 0};
    EXPECT_EQ(wav.samples, expected);
}

TEST(WavWriter, EmptyClipIsStillAValidFile) {
    // No samples must still produce the header and a data chunk of size zero, or the parser would
    // report an error.
    const testing::ParsedWav wav = ParseWav(EncodeWav({}));
    EXPECT_EQ(wav.error, "");
    EXPECT_TRUE(wav.samples.empty());
}

class WavFileTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so each starts with an empty folder.
    testing::TempDir dir_{"wav"};
};

TEST_F(WavFileTest, WrittenFileHoldsExactlyTheEncodedBytesAndNoTemporaryIsLeft) {
    const std::vector<float> samples{0.1f, -0.2f, 0.3f};
    const auto path = dir_.Path() / "clip.wav";
    ASSERT_EQ(WriteWavFile(path, samples), std::nullopt);
    EXPECT_EQ(ReadFileBytes(path), EncodeWav(samples));
    // A single directory entry means that clip.wav stands alone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(WavFileTest, FailedWriteNamesTheFileAndKeepsTheOlderFile) {
    // A directory standing where the file should go cannot be replaced by a rename.
    const auto path = dir_.Path() / "clip.wav";
    std::filesystem::create_directory(path);
    const auto error = WriteWavFile(path, std::vector<float>{0.5f});
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(path.string()), std::string::npos) << *error;
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // The partly written file must be cleaned up when the final step fails, not just after
    // success.
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "clip.wav.part"));
}

TEST_F(WavFileTest, UnwritableFolderIsReportedByName) {
    // The parent of the target is a plain file, so nothing can be opened beneath it.
    std::ofstream(dir_.Path() / "plain_file") << "x";
    const auto path = dir_.Path() / "plain_file" / "clip.wav";
    const auto error = WriteWavFile(path, std::vector<float>{0.5f});
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("plain_file"), std::string::npos) << *error;
}

}  // namespace
}  // namespace soundgen
