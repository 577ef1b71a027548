/*
 * Packs frames into the replay's byte stream and reads them back in order. A time or scale is
 * stored only when it differs from the previous frame's, so writer and reader each carry the last
 * values and must start from the same pair, 0 and 1. PlayTime walks the stream with a reader of
 * its own.
 */
#include "game/replay/Replay.h"

#include <cstring>

namespace {
constexpr std::uint8_t kNewTime = 0x80;
constexpr std::uint8_t kNewScale = 0x40;
constexpr std::uint8_t kInputCountMask = 0x3f;

// Shifts put the lowest byte first whatever the machine's byte order: 1.0f has the bits 0x3f800000
// and goes out as 00 00 80 3f.
void PutFloat(std::vector<std::uint8_t>& out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

float GetFloat(const std::uint8_t* in) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
}  // namespace

void Replay::AddFrame(float frameTime, float timeScale, const ReplayInput* inputs, int inputCount, float& lastTime,
                      float& lastScale) {
    // The count has six bits in the header; a larger one would spill into the flag bits. Inputs
    // past the limit are dropped.
    if (inputCount > kMaxInputsPerFrame) inputCount = kMaxInputsPerFrame;
    std::uint8_t header = static_cast<std::uint8_t>(inputCount);
    // Compares bits and not values, so 0.0 and -0.0 count as different and the reader gets back
    // exactly what was recorded.
    const bool newTime = std::memcmp(&frameTime, &lastTime, sizeof frameTime) != 0;
    const bool newScale = std::memcmp(&timeScale, &lastScale, sizeof timeScale) != 0;
    if (newTime) header |= kNewTime;
    if (newScale) header |= kNewScale;
    frames.push_back(header);
    if (newTime) PutFloat(frames, frameTime);
    if (newScale) PutFloat(frames, timeScale);
    for (int i = 0; i < inputCount; ++i) frames.push_back(static_cast<std::uint8_t>(inputs[i]));
    lastTime = frameTime;
    lastScale = timeScale;
    ++frameCount;
}

double Replay::PlayTime() const {
    ReplayFrameReader reader(*this);
    ReplayFrameReader::Frame frame;
    double total = 0.0;
    while (reader.Next(frame)) total += frame.frameTime;
    return total;
}

bool ReplayFrameReader::Next(Frame& frame) {
    const std::vector<std::uint8_t>& bytes = replay_.frames;
    if (read_ >= replay_.frameCount || offset_ >= bytes.size()) return false;
    const std::uint8_t header = bytes[offset_];
    const std::size_t count = header & kInputCountMask;
    // A header of 0x82 (new time, two inputs) needs 1 + 4 + 2 = 7 bytes. The reader's state
    // changes only once all of them are known to be there.
    const std::size_t need = 1 + ((header & kNewTime) ? 4 : 0) + ((header & kNewScale) ? 4 : 0) + count;
    if (offset_ + need > bytes.size()) return false;
    std::size_t at = offset_ + 1;
    if (header & kNewTime) {
        time_ = GetFloat(&bytes[at]);
        at += 4;
    }
    if (header & kNewScale) {
        scale_ = GetFloat(&bytes[at]);
        at += 4;
    }
    frame.frameTime = time_;
    frame.timeScale = scale_;
    // Points into the replay's own stream, so it holds only while the replay lives and its frames
    // are not changed.
    frame.inputs = count ? &bytes[at] : nullptr;
    frame.inputCount = static_cast<int>(count);
    offset_ += need;
    ++read_;
    return true;
}
