#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <zlib.h>

#include <string>

#include "game/replay/Replay.h"

namespace test_support {

// Rewrites the frame stream with one change made by `edit` to the frame at `index`.
inline Replay EditFrame(const Replay& replay, std::uint32_t index,
                        const std::function<void(float& frameTime, std::vector<ReplayInput>& inputs)>& edit) {
    Replay edited = replay;
    edited.frames.clear();
    edited.frameCount = 0;
    ReplayFrameReader reader(replay);
    ReplayFrameReader::Frame frame;
    float lastTime = 0.0f, lastScale = 1.0f;
    for (std::uint32_t i = 0; reader.Next(frame); ++i) {
        float frameTime = frame.frameTime;
        std::vector<ReplayInput> inputs;
        for (int k = 0; k < frame.inputCount; ++k) inputs.push_back(static_cast<ReplayInput>(frame.inputs[k]));
        if (i == index) edit(frameTime, inputs);
        edited.AddFrame(frameTime, frame.timeScale, inputs.data(), static_cast<int>(inputs.size()), lastTime, lastScale);
    }
    return edited;
}

// The index of a frame about halfway through that carries an arrow press.
inline std::uint32_t FrameWithPress(const Replay& replay) {
    ReplayFrameReader reader(replay);
    ReplayFrameReader::Frame frame;
    std::uint32_t found = 0;
    for (std::uint32_t i = 0; reader.Next(frame); ++i)
        if (frame.inputCount > 0 && frame.inputs[0] <= 3 && (found == 0 || i <= replay.frameCount / 2)) found = i;
    return found;
}

// The file with its CRC-32 (its last four bytes) made to fit its other bytes again.
inline std::string WithCrcFixed(std::string bytes) {
    const auto crc = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size() - 4)));
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (8 * i));
    return bytes;
}

}  // namespace test_support
