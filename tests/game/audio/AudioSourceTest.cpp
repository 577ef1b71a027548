/*
 * Drives AudioSource against recording devices and checks both the source's own state and the
 * requests that reach the device. Sources find the device through the global AudioOutput, which
 * the fixture sets before a test and clears after it. The device has one music channel, shared by
 * all sources, while one-shot effects go beside it. A test that installs a device of its own must
 * therefore mind how long that device lives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "platform/headless/RecordingAudioDevice.h"

namespace {

using Kind = RecordingAudioDevice::Request::Kind;

// Records like the headless device, but cannot load "missing.wav".
class DeviceWithMissingFile final : public engine::AudioDevice {
public:
    // Holds the requests that were passed on; a load of the missing file is answered before it
    // gets here and leaves no record.
    RecordingAudioDevice recorder;

    engine::AudioClipId LoadClip(const std::string& path) override {
        // A default-constructed id is how this device reports a failed load.
        return path == "missing.wav" ? engine::AudioClipId{} : recorder.LoadClip(path);
    }
    void PlayMusic(engine::AudioClipId clip, bool loop, float volume) override {
        recorder.PlayMusic(clip, loop, volume);
    }
    void StopMusic() override { recorder.StopMusic(); }
    bool IsMusicPlaying() const override { return recorder.IsMusicPlaying(); }
    void SetMusicVolume(float volume) override { recorder.SetMusicVolume(volume); }
    void PlayEffect(engine::AudioClipId clip, float volume) override { recorder.PlayEffect(clip, volume); }
};

struct AudioSourceFixture : ::testing::Test {
    RecordingAudioDevice device;
    engine::Engine engine;
    engine::AudioClipPtr track = std::make_shared<engine::AudioClip>("Track", "track.wav");
    engine::AudioClipPtr other = std::make_shared<engine::AudioClip>("Other", "other.wav");
    engine::AudioClipPtr beep = std::make_shared<engine::AudioClip>("Beep", "beep.wav");

    AudioSourceFixture() { engine::AudioOutput::Install(&device); }
    // Runs before the members are destroyed, so sources that go down with the engine no longer
    // find a device to call.
    ~AudioSourceFixture() override { engine::AudioOutput::Install(nullptr); }

    // The source belongs to a new object in the fixture's engine. It has its clip but has not been
    // played, so no request has been made for it yet.
    engine::AudioSource& MakeSource(const engine::AudioClipPtr& clip, const std::string& name = "Source") {
        engine::AudioSource& source = engine.CreateObject(name).AddComponent<engine::AudioSource>();
        source.SetClip(clip);
        return source;
    }

    // Takes the device as an argument so that a test can count on a second device too. Each
    // comparison adds 1 or 0.
    static int CountOf(const RecordingAudioDevice& d, Kind kind) {
        int n = 0;
        for (const auto& request : d.Requests()) n += request.kind == kind;
        return n;
    }
};

}  // namespace

TEST_F(AudioSourceFixture, AClipIsLoadedWhenFirstPlayedAndAgainOnANewDevice) {
    engine::AudioSource& source = MakeSource(track);
    EXPECT_EQ(CountOf(device, Kind::LoadClip), 0);

    source.Play();
    source.Play();
    source.PlayOneShot(track, 1.0f);
    // Two plays and a one-shot of the same clip share a single load.
    EXPECT_EQ(CountOf(device, Kind::LoadClip), 1);

    RecordingAudioDevice next;
    engine::AudioOutput::Install(&next);
    source.Play();
    EXPECT_EQ(CountOf(next, Kind::LoadClip), 1);
    EXPECT_EQ(next.MusicPath(), "track.wav");
    // The second device is local and is destroyed when the test body ends, while the source lives
    // on in the engine. Putting the fixture's device back avoids leaving a dangling pointer
    // installed.
    engine::AudioOutput::Install(&device);
}

TEST_F(AudioSourceFixture, PlaysItsClipWithItsLoopAndVolumeUntilStopped) {
    engine::AudioSource& source = MakeSource(track);
    source.SetLoop(true);
    source.SetVolume(0.4f);
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    ASSERT_EQ(device.Requests().back().kind, Kind::PlayMusic);
    EXPECT_EQ(device.Requests().back().path, "track.wav");
    EXPECT_TRUE(device.Requests().back().loop);
    EXPECT_FLOAT_EQ(device.Requests().back().volume, 0.4f);
    EXPECT_TRUE(source.IsPlaying());

    source.SetVolume(0.7f);
    EXPECT_EQ(device.Requests().back().kind, Kind::SetMusicVolume);
    EXPECT_FLOAT_EQ(device.MusicVolume(), 0.7f);

    source.Stop();
    // The second Stop finds nothing playing and must not send another request.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(CountOf(device, Kind::StopMusic), 1);

    source.SetVolume(0.2f);
    // The one counted request is the 0.7 set during play. The 0.4 before Play and the 0.2 after
    // Stop change the source alone.
    EXPECT_EQ(CountOf(device, Kind::SetMusicVolume), 1);
}

TEST_F(AudioSourceFixture, VolumeIsKeptBetweenSilenceAndFull) {
    engine::AudioSource& source = MakeSource(track);
    source.SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-0.2f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
    // The source's own volume is 0 at this point, yet the effect goes out at 1: a one-shot's
    // volume is clamped in the same way but not multiplied by the source's.
    source.PlayOneShot(beep, 3.0f);
    EXPECT_FLOAT_EQ(device.Requests().back().volume, 1.0f);
}

TEST_F(AudioSourceFixture, TheLastSourceToPlayHoldsTheMusic) {
    engine::AudioSource& first = MakeSource(track, "First");
    engine::AudioSource& second = MakeSource(other, "Second");
    first.Play();
    second.Play();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());

    // The first source has lost the music to the second, so stopping it or changing its volume
    // must not disturb the track now playing. Taking over sends no StopMusic either.
    first.Stop();
    first.SetVolume(0.1f);
    EXPECT_EQ(CountOf(device, Kind::StopMusic), 0);
    EXPECT_EQ(CountOf(device, Kind::SetMusicVolume), 0);
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_EQ(device.MusicPath(), "other.wav");
}

TEST_F(AudioSourceFixture, AOneShotOverlapsAndLeavesTheSourceAsItWas) {
    engine::AudioSource& source = MakeSource(track);
    source.SetVolume(0.5f);
    source.Play();

    source.PlayOneShot(beep, 0.3f);
    source.PlayOneShot(beep, 0.3f);
    // A null clip is skipped, so the last request is still the second beep.
    source.PlayOneShot(nullptr, 0.3f);

    EXPECT_EQ(device.PlayedEffects(), (std::vector<std::string>{"beep.wav", "beep.wav"}));
    // 0.3 as given, not 0.15, which scaling by the source's 0.5 would produce.
    EXPECT_FLOAT_EQ(device.Requests().back().volume, 0.3f);
    EXPECT_EQ(source.Clip(), track);
    EXPECT_FLOAT_EQ(source.Volume(), 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(device.MusicPath(), "track.wav");
}

TEST_F(AudioSourceFixture, MusicStopsWithItsSourcesObject) {
    enum class End { Disable, Deactivate, Destroy };
    for (End end : {End::Disable, End::Deactivate, End::Destroy}) {
        engine::AudioSource& source = MakeSource(track);
        source.Play();
        ASSERT_TRUE(device.IsMusicPlaying());
        switch (end) {
            case End::Disable: source.SetEnabled(false); break;
            case End::Deactivate: source.Owner().SetActive(false); break;
            case End::Destroy: engine.Destroy(source.Owner()); break;
        }
        // The check follows a full frame, so ending the music within that frame is soon enough for
        // all three ways.
        engine.Advance(0.02f);
        EXPECT_FALSE(device.IsMusicPlaying()) << static_cast<int>(end);
    }
}

TEST_F(AudioSourceFixture, WithNoDeviceInstalledSourcesKeepTheirState) {
    // Replaces the fixture's device with none. Playing is then tracked by the source itself, and
    // the fixture's device must stay untouched.
    engine::AudioOutput::Install(nullptr);
    engine::AudioSource& source = MakeSource(track);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(device.Requests().empty());
}

TEST_F(AudioSourceFixture, AClipTheDeviceCannotLoadPlaysAsSilence) {
    DeviceWithMissingFile failing;
    engine::AudioOutput::Install(&failing);
    engine::AudioSource& source = MakeSource(track);
    source.Play();
    // A loadable clip is played first, so that the failed one below has running music to end.
    ASSERT_TRUE(source.IsPlaying());

    source.SetClip(std::make_shared<engine::AudioClip>("Missing", "missing.wav"));
    source.Play();
    // The failed play leaves the source stopped and the earlier track silenced, rather than
    // letting the old music run on under the new clip.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(failing.IsMusicPlaying());
    engine::AudioOutput::Install(&device);
}
