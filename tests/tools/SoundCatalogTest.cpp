/*
 * Writes the catalogue to disk once, parses the results, and checks both the audio and the song
 * data it was rendered from. The folder, the write error and the parsed files are static state
 * shared by the tests, which read them without changing them; the two tests that render again use
 * folders of their own. Music and effects are told apart by the clip's loops flag and held to
 * different limits. Score checks parse the note text again instead of analysing audio, so a wrong
 * note or length is reported by file and part or pitch class.
 */
#include "tools/soundgen/SoundCatalog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/tools/LoopJoin.h"
#include "tests/tools/TempDir.h"
#include "tests/tools/WavParser.h"
#include "tools/soundgen/Score.h"
#include "tools/soundgen/SongRenderer.h"

namespace soundgen {
namespace {

using testing::LoopJoinError;
using testing::ParsedWav;

// Renders the whole catalogue once for the suite, through the same function
// the build's generator command calls, and reads every file back.
class SoundCatalogTest : public ::testing::Test {
protected:
    // The write error is stored here and asserted in SetUp. Parsing goes ahead even after a failed
    // write: an absent file reads as no bytes and is entered with a parse error, so the map still
    // gets its entry.
    static void SetUpTestSuite() {
        dir_ = new testing::TempDir("catalog");
        error_ = WriteSoundCatalog(dir_->Path());
        files_ = new std::map<std::string, ParsedWav>;
        for (const SoundClip& clip : SoundCatalog())
            (*files_)[clip.fileName] = testing::ParseWav(testing::ReadFileBytes(dir_->Path() / clip.fileName));
    }
    static void TearDownTestSuite() {
        delete files_;
        delete dir_;
    }
    // A fatal failure in SetUp makes googletest skip the test body, so a failed write is reported
    // for each test instead of leading to checks on files that were not produced.
    void SetUp() override { ASSERT_EQ(error_, std::nullopt); }

    static const ParsedWav& File(const SoundClip& clip) { return files_->at(clip.fileName); }

    // Held by pointer so that the folder and the parsed files are created and deleted in the suite
    // hooks, not at program start and exit.
    static testing::TempDir* dir_;
    static std::optional<std::string> error_;
    static std::map<std::string, ParsedWav>* files_;
};

testing::TempDir* SoundCatalogTest::dir_ = nullptr;
std::optional<std::string> SoundCatalogTest::error_;
std::map<std::string, ParsedWav>* SoundCatalogTest::files_ = nullptr;

// Largest absolute sample in the half-open range from..to, as a fraction of full scale. At does
// not check its index, so to must not exceed the sample count; an empty range gives 0.
double Peak(const ParsedWav& wav, std::size_t from, std::size_t to) {
    double peak = 0.0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(wav.At(i)));
    return peak;
}

TEST_F(SoundCatalogTest, WritesExactlyTheFilesTheBuildDeclares) {
    std::vector<std::string> names;
    for (const SoundClip& clip : SoundCatalog()) names.push_back(clip.fileName);
    std::vector<std::string> declared;
    // The declared names arrive as one comma-separated string, so "a.wav,b.wav" becomes two
    // entries. Vectors are compared, which makes the order matter as well as the names.
    std::stringstream list(ZORBLY_SOUND_FILE_LIST);
    for (std::string name; std::getline(list, name, ',');) declared.push_back(name);
    EXPECT_EQ(names, declared);
    std::size_t written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_->Path())) {
        EXPECT_EQ(entry.path().extension(), ".wav") << entry.path();
        ++written;
    }
    // Counting directory entries catches extra files that the comparison of names above cannot
    // see, such as a temporary left behind.
    EXPECT_EQ(written, names.size());
}

TEST_F(SoundCatalogTest, EveryFileIsAValidMono16BitPcmWave) {
    for (const SoundClip& clip : SoundCatalog()) {
        const ParsedWav& wav = File(clip);
        ASSERT_EQ(wav.error, "") << clip.fileName;
        EXPECT_EQ(wav.format, 1) << clip.fileName;
        EXPECT_EQ(wav.channels, 1) << clip.fileName;
        EXPECT_EQ(wav.sampleRate, 44100u) << clip.fileName;
        EXPECT_EQ(wav.bitsPerSample, 16) << clip.fileName;
        // 44100 samples a second times one channel times 2 bytes gives 88200.
        EXPECT_EQ(wav.byteRate, 88200u) << clip.fileName;
    }
}

TEST_F(SoundCatalogTest, MusicLoopsAreWholeBarsOfAtLeastTwentySecondsAndStaySmall) {
    int tracks = 0;
    for (const SoundClip& clip : SoundCatalog()) {
        if (!clip.loops) continue;
        ++tracks;
        const ParsedWav& wav = File(clip);
        const Song& song = clip.song;
        // With 4 beats a bar at 120 bpm a bar lasts 4 * 60 / 120 = 2 seconds. The tolerance below
        // is half a sample, so the file must have the sample count nearest to the exact musical
        // length.
        const double barSeconds = song.beatsPerBar * 60.0 / song.bpm;
        EXPECT_NEAR(wav.Seconds(), song.bars * barSeconds, 0.5 / 44100) << clip.fileName;
        EXPECT_GE(wav.Seconds(), 20.0) << clip.fileName;
        // At 88200 bytes a second this limit allows about 45 seconds of music.
        EXPECT_LT(std::filesystem::file_size(dir_->Path() / clip.fileName), 4'000'000u) << clip.fileName;
    }
    EXPECT_EQ(tracks, 3);
}

TEST_F(SoundCatalogTest, EveryVoiceOfATrackFillsTheLoopExactly) {
    // A mistyped length in a score shifts every later note off the beat and
    // spills the voice over the loop's end; this catches both.
    for (const SoundClip& clip : SoundCatalog()) {
        if (!clip.loops) continue;
        const double loopBeats = clip.song.bars * clip.song.beatsPerBar;
        for (const Part& part : clip.song.parts) {
            // A part that starts at beat 4 and plays an 8-beat score 3 times ends at 4 + 24 = 28,
            // which must equal bars times beats per bar. The late start counts towards the total,
            // so a voice may enter after the loop begins but must still end with it.
            const double beats = part.startBeat + ScoreBeats(ParseScore(part.score)) * part.repeats;
            EXPECT_DOUBLE_EQ(beats, loopBeats) << clip.fileName << " " << part.name;
        }
    }
}

TEST_F(SoundCatalogTest, MusicLoopsJoinWithoutAClick) {
    for (const SoundClip& clip : SoundCatalog()) {
        if (!clip.loops) continue;
        const ParsedWav& wav = File(clip);
        std::vector<double> samples(wav.samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = wav.At(i);
        EXPECT_LT(LoopJoinError(samples), 0.005) << clip.fileName;
        // The join is no rougher than the music around it: compare with the
        // same measure taken at every other point of the track.
        double typical = 0.0;
        for (std::size_t i = 2; i + 1 < samples.size(); ++i) {
            // The four neighbours are reordered so that the window's own wrap-around falls between
            // samples i - 1 and i. For i = 2 the window is s2, s3, s0, s1, and joining its end to
            // its start is the step from s1 to s2, as it occurs in the music.
            const std::vector<double> window{samples[i], samples[i + 1], samples[i - 2], samples[i - 1]};
            typical += LoopJoinError(window);
        }
        // The index runs from 2 to size - 2, which is size - 3 windows; 10 samples give i = 2 to
        // 8, or 7 windows.
        typical /= static_cast<double>(samples.size() - 3);
        // The small constant keeps the limit above zero for a track whose typical step is close to
        // nothing.
        EXPECT_LT(LoopJoinError(samples), 4.0 * typical + 1e-3) << clip.fileName;
    }
}

TEST_F(SoundCatalogTest, EffectsAreShortAndStartAndEndInSilence) {
    int effects = 0;
    for (const SoundClip& clip : SoundCatalog()) {
        if (clip.loops) continue;
        ++effects;
        const ParsedWav& wav = File(clip);
        EXPECT_GE(wav.Seconds(), 0.1) << clip.fileName;
        EXPECT_LE(wav.Seconds(), 1.5) << clip.fileName;
        const std::size_t n = wav.samples.size();
        // 44 samples are about one millisecond at 44100 Hz, so the tail checked below is the last
        // 88 samples.
        const std::size_t ms = 44;
        EXPECT_EQ(wav.samples.front(), 0) << clip.fileName;
        EXPECT_EQ(wav.samples.back(), 0) << clip.fileName;
        // A single zero sample could be followed by a jump, so the first four samples must stay
        // quiet too.
        EXPECT_LT(Peak(wav, 0, 4), 0.01) << clip.fileName;
        EXPECT_LT(Peak(wav, n - 2 * ms, n), 0.02) << clip.fileName;
    }
    EXPECT_EQ(effects, 7);
}

TEST_F(SoundCatalogTest, EveryClipIsClearlyAudibleAndNeverClips) {
    for (const SoundClip& clip : SoundCatalog()) {
        const ParsedWav& wav = File(clip);
        const double peak = Peak(wav, 0, wav.samples.size());
        EXPECT_GT(peak, 0.3) << clip.fileName;
        // A sample clamped at full scale reads 32767 / 32768, just under 1, and would fail this
        // limit.
        EXPECT_LT(peak, 0.95) << clip.fileName;
    }
}

// Pitch classes: C = 0, C# = 1, ..., B = 11.
std::set<int> PitchClasses(const Song& song, const std::set<std::string>& partNames) {
    std::set<int> classes;
    for (const Part& part : song.parts) {
        if (!partNames.contains(part.name)) continue;
        for (const ScoreNote& note : ParseScore(part.score))
            for (const int pitch : note.pitches) classes.insert(pitch % 12);
    }
    for (const Drone& drone : song.drones) classes.insert(drone.midi % 12);
    return classes;
}

TEST_F(SoundCatalogTest, TunesKeepToTheirScales) {
    struct Case {
        std::string fileName;
        std::set<int> scale;
        std::set<std::string> tuned;
    };
    const Case cases[] = {
        {"menu.wav", {5, 7, 9, 10, 0, 2, 4}, {"melody", "chords", "arpeggio", "bass"}},  // F major
        {"village.wav", {7, 9, 11, 0, 2, 4, 6}, {"melody", "chords", "bass"}},           // G major
        {"egypt.wav", {2, 3, 6, 7, 9, 10, 0}, {"melody", "bass"}},                       // D Phrygian dominant
    };
    // Kept in a local because the iterator found below points into it.
    const auto catalog = SoundCatalog();
    for (const Case& c : cases) {
        const auto clip = std::find_if(catalog.begin(), catalog.end(),
                                       [&c](const SoundClip& s) { return s.fileName == c.fileName; });
        ASSERT_NE(clip, catalog.end()) << c.fileName;
        std::set<std::string> present;
        // PitchClasses skips names it does not find, so a renamed part would drop out of the scale
        // check unnoticed. Requiring each tuned name to be present prevents that.
        for (const Part& part : clip->song.parts) present.insert(part.name);
        for (const std::string& name : c.tuned) EXPECT_TRUE(present.contains(name)) << c.fileName << " " << name;
        for (const int pitchClass : PitchClasses(clip->song, c.tuned))
            EXPECT_TRUE(c.scale.contains(pitchClass)) << c.fileName << " pitch class " << pitchClass;
    }
}

TEST_F(SoundCatalogTest, EgyptianTuneSoundsTheAugmentedSecondOverADrone) {
    const auto catalog = SoundCatalog();
    // The index relies on the catalogue's order; the assertion that follows stops the test if
    // another clip stands there.
    const SoundClip& egypt = catalog[2];
    ASSERT_EQ(egypt.fileName, "egypt.wav");
    // Copies just the parts into a new song, so that a drone cannot supply a pitch class the
    // melody lacks.
    const std::set<int> melody = PitchClasses(Song{.parts = egypt.song.parts}, {"melody"});
    // E flat to F sharp, the step that gives the mode its colour.
    EXPECT_TRUE(melody.contains(3));
    // Classes 3 and 6 lie three semitones apart, the width of an augmented second.
    EXPECT_TRUE(melody.contains(6));
    ASSERT_FALSE(egypt.song.drones.empty());
    // Class 2 is D, the note the scale of egypt.wav is built on.
    EXPECT_EQ(egypt.song.drones[0].midi % 12, 2);
}

TEST_F(SoundCatalogTest, RenderingAgainGivesTheSameBytes) {
    // A second folder keeps the first rendering intact for the comparison, which fails if
    // rendering depends on anything that changes between runs.
    testing::TempDir again("catalog_again");
    ASSERT_EQ(WriteSoundCatalog(again.Path()), std::nullopt);
    for (const SoundClip& clip : SoundCatalog())
        EXPECT_EQ(testing::ReadFileBytes(again.Path() / clip.fileName),
                  testing::ReadFileBytes(dir_->Path() / clip.fileName))
            << clip.fileName;
}

TEST_F(SoundCatalogTest, ExistingFilesAreReplacedWhole) {
    testing::TempDir stale("catalog_stale");
    // The unnamed stream closes at the end of this statement, so the old contents are on disk
    // before the catalogue is written over them.
    std::ofstream(stale.Path() / "menu.wav") << "an older, much shorter file";
    ASSERT_EQ(WriteSoundCatalog(stale.Path()), std::nullopt);
    EXPECT_EQ(testing::ReadFileBytes(stale.Path() / "menu.wav"), testing::ReadFileBytes(dir_->Path() / "menu.wav"));
}

}  // namespace
}  // namespace soundgen
