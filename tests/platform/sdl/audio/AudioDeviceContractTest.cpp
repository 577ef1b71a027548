// What every audio device promises, checked on the SDL device (over the dummy
// driver) and on the recording device alike.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/base/Log.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/sdl/audio/SdlAudioDevice.h"
#include "tests/support/ScopedEnv.h"
#include "tests/platform/sdl/audio/TestClips.h"

namespace {

using engine::AudioClipId;

// Holds a factory instead of a device, so each test makes a fresh one, and only after the fixture
// has set the audio driver.
struct DeviceKind {
    const char* name;
    std::function<std::unique_ptr<engine::AudioDevice>()> make;
};

void PrintTo(const DeviceKind& kind, std::ostream* out) { *out << kind.name; }

// The members are built before the test body runs and destroyed after it, so the driver setting,
// the log capture and the clip files all outlast the device made in the body.
class AudioDeviceContract : public ::testing::TestWithParam<DeviceKind> {
protected:
    test_support::ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
    engine::ScopedLogCapture log_;
    audio_testing::TestClips clips_;
};

TEST_P(AudioDeviceContract, MusicPlaysFromStartUntilStopped) {
    const auto device = GetParam().make();
    EXPECT_FALSE(device->IsMusicPlaying());
    const AudioClipId menu = device->LoadClip(clips_.Tone("menu.wav", 1.0));
    const AudioClipId village = device->LoadClip(clips_.Tone("village.wav", 1.0));
    ASSERT_TRUE(menu.IsValid());
    ASSERT_TRUE(village.IsValid());
    EXPECT_NE(menu, village);
    // Loading the same path again must give the id already handed out, not a second one.
    EXPECT_EQ(device->LoadClip(clips_.Tone("menu.wav", 1.0)), menu);

    device->PlayMusic(menu, true, 1.0f);
    EXPECT_TRUE(device->IsMusicPlaying());
    // Replaces the menu music without a stop in between. Neither the volume change nor an effect
    // made from the replaced clip may end the music.
    device->PlayMusic(village, true, 0.6f);
    device->SetMusicVolume(0.4f);
    device->PlayEffect(menu, 1.0f);
    EXPECT_TRUE(device->IsMusicPlaying());
    device->StopMusic();
    EXPECT_FALSE(device->IsMusicPlaying());
    // Stopping when nothing plays is allowed and changes nothing.
    device->StopMusic();
    EXPECT_FALSE(device->IsMusicPlaying());
}

TEST_P(AudioDeviceContract, RequestsWithAnInvalidClipAreIgnored) {
    const auto device = GetParam().make();
    device->PlayMusic(AudioClipId{}, true, 1.0f);
    // An id can hold a number and still be unknown: this device has loaded no clip at all yet.
    device->PlayMusic(AudioClipId{57}, true, 1.0f);
    device->PlayEffect(AudioClipId{}, 1.0f);
    EXPECT_FALSE(device->IsMusicPlaying());

    const AudioClipId clip = device->LoadClip(clips_.Tone("tone.wav", 1.0));
    device->PlayMusic(clip, true, 1.0f);
    // A bad request is dropped whole; it must not stop the music that already plays.
    device->PlayMusic(AudioClipId{}, true, 1.0f);
    EXPECT_TRUE(device->IsMusicPlaying());
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, ""));
}

// The last argument names each case after its device. GoogleTest needs these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Devices, AudioDeviceContract,
    ::testing::Values(DeviceKind{"Sdl", [] { return std::unique_ptr<engine::AudioDevice>(new SdlAudioDevice); }},
                      DeviceKind{"Recording",
                                 [] { return std::unique_ptr<engine::AudioDevice>(new RecordingAudioDevice); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
