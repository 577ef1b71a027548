/*
 * Checks the audio device that writes down requests so that tests can inspect them. It keeps two
 * kinds of state apart: a bounded list of requests, and the lasting state made of loaded clips and
 * current music. Invalid requests enter the list but leave the lasting state alone, and clearing
 * or trimming the list does not touch that state either.
 */
#include "platform/headless/RecordingAudioDevice.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioClipId;
using Kind = RecordingAudioDevice::Request::Kind;

TEST(RecordingAudioDevice, KeepsEveryRequestInOrderWithItsClipVolumeAndLoop) {
    RecordingAudioDevice device;
    const AudioClipId music = device.LoadClip("sounds/menu.wav");
    const AudioClipId hit = device.LoadClip("sounds/hit.wav");
    device.PlayMusic(music, true, 0.6f);
    device.SetMusicVolume(0.3f);
    device.PlayEffect(hit, 1.0f);
    device.PlayEffect(hit, 0.5f);
    device.StopMusic();
    device.PlayMusic(hit, false, 1.0f);

    const auto& requests = device.Requests();
    // Must stop the test on a mismatch: the loop indexes kinds, which has eight entries, by the
    // size of requests, and later checks read up to index 7.
    ASSERT_EQ(requests.size(), 8u);
    const Kind kinds[] = {Kind::LoadClip,   Kind::LoadClip,   Kind::PlayMusic, Kind::SetMusicVolume,
                          Kind::PlayEffect, Kind::PlayEffect, Kind::StopMusic, Kind::PlayMusic};
    for (std::size_t i = 0; i < requests.size(); ++i) EXPECT_EQ(requests[i].kind, kinds[i]) << i;
    EXPECT_EQ(requests[0].path, "sounds/menu.wav");
    EXPECT_EQ(requests[2].clip, music);
    EXPECT_TRUE(requests[2].loop);
    EXPECT_FLOAT_EQ(requests[2].volume, 0.6f);
    EXPECT_FLOAT_EQ(requests[3].volume, 0.3f);
    // PlayEffect was given only an id, so the device looks up the path and stores it with the
    // request.
    EXPECT_EQ(requests[5].path, "sounds/hit.wav");
    EXPECT_FLOAT_EQ(requests[5].volume, 0.5f);
    EXPECT_FALSE(requests[7].loop);

    // A clip played twice is listed twice.
    EXPECT_EQ(device.PlayedEffects(), (std::vector<std::string>{"sounds/hit.wav", "sounds/hit.wav"}));
    // The music path follows the last PlayMusic, so the clip first used as an effect is now the
    // music.
    EXPECT_EQ(device.MusicPath(), "sounds/hit.wav");
    EXPECT_TRUE(device.IsMusicPlaying());
}

TEST(RecordingAudioDevice, InvalidClipsAreRecordedButChangeNothing) {
    RecordingAudioDevice device;
    device.PlayMusic(device.LoadClip("sounds/menu.wav"), true, 1.0f);
    device.PlayMusic(AudioClipId{9}, true, 0.2f);
    device.PlayEffect(AudioClipId{}, 1.0f);
    // One load, one valid play and two invalid requests make four.
    EXPECT_EQ(device.Requests().size(), 4u);
    EXPECT_EQ(device.MusicPath(), "sounds/menu.wav");
    // The rejected request asked for 0.2, so a volume still at 1.0 shows that it was not applied.
    EXPECT_FLOAT_EQ(device.MusicVolume(), 1.0f);
    EXPECT_TRUE(device.PlayedEffects().empty());
    EXPECT_EQ(device.PathOf(AudioClipId{9}), "");
    device.ClearRequests();
    EXPECT_TRUE(device.Requests().empty());
    // Clearing forgets the requests, not what is playing.
    EXPECT_TRUE(device.IsMusicPlaying());
}

TEST(RecordingAudioDevice, KeepsOnlyTheLatestRequestsSoALongRunDoesNotGrow) {
    RecordingAudioDevice device;
    const AudioClipId hit = device.LoadClip("sounds/hit.wav");
    const AudioClipId eat = device.LoadClip("sounds/eat_fruit.wav");
    // With two loads before and one effect after, 3 * kMaxRequests + 3 requests are made, so the
    // oldest 2 * kMaxRequests + 3, both loads among them, must have been dropped.
    for (std::size_t i = 0; i < 3 * RecordingAudioDevice::kMaxRequests; ++i) device.PlayEffect(hit, 1.0f);
    device.PlayEffect(eat, 0.5f);
    ASSERT_EQ(device.Requests().size(), RecordingAudioDevice::kMaxRequests);
    EXPECT_EQ(device.Requests().back().path, "sounds/eat_fruit.wav");
    EXPECT_EQ(device.Requests().front().path, "sounds/hit.wav");
    EXPECT_EQ(device.PathOf(hit), "sounds/hit.wav") << "clips outlive the requests that loaded them";
    // Each request still held is an effect, so the count equals the limit; effects dropped from
    // the list no longer appear here.
    EXPECT_EQ(device.PlayedEffects().size(), RecordingAudioDevice::kMaxRequests);
}

}  // namespace
