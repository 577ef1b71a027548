/*
 * Turns a Replay into bytes and back, checking values on the way in. Encode() writes the fields in
 * a fixed order and closes with a checksum. Decode() checks size, magic, version and checksum
 * first, then reads the same order into a local Replay, checks the ranges and the frame stream,
 * and only then hands the result over. FitsLevels() is a separate step for a caller that has the
 * level data. The field order lives in both Encode() and Decode(), so a change to one needs the
 * same change in the other and a new format version.
 */
#include "game/replay/ReplayCodec.h"

#include <zlib.h>

#include <cmath>
#include <cstring>

#include "engine/core/FrameDriver.h"
#include "game/core/WorldBorders.h"

namespace {

constexpr char kMagic[4] = {'Z', 'R', 'P', 'L'};
// An exclusive bound: Decode() accepts areas 1 and 2 and refuses 0, and FitsLevels() relies on
// areas counting from 1.
constexpr int kLevelCount = 3;
constexpr int kDifficultyCount = 4;
constexpr int kDirectionCount = 4;
// Input bytes run from 0 to this one without gaps, so a single comparison finds an unknown byte.
// An input added after Unpause must take its place here.
constexpr std::uint8_t kLastInput = static_cast<std::uint8_t>(ReplayInput::Unpause);
constexpr float kMaxTimeScale = 100.0f;
// The start's height is replaced by the board's; anything far off it is not a board.
constexpr float kMaxBoardHeight = 100.0f;

// Copies each value's bytes as they lie in memory, with no padding between values. The width of T
// is therefore part of the format, which is why Encode() names T in every Put() instead of letting
// it be deduced.
class Writer {
public:
    template <class T>
    void Put(T value) {
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out_.append(reinterpret_cast<const char*>(bytes), sizeof(T));
    }
    void PutBytes(const void* data, std::size_t size) { out_.append(static_cast<const char*>(data), size); }
    std::string& Bytes() { return out_; }

private:
    std::string out_;
};

// Reads from a view it does not own, so the bytes must outlive both the reader and the views
// GetBytes() gives out. A read that does not fit returns false and leaves the offset where it was.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <class T>
    bool Get(T& value) {
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool GetBytes(std::size_t size, std::string_view& out) {
        // The offset never passes the end, so this subtraction cannot wrap, whereas adding a large
        // size taken from the file to the offset could.
        if (bytes_.size() - at_ < size) return false;
        out = bytes_.substr(at_, size);
        at_ += size;
        return true;
    }
    std::size_t Offset() const { return at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

std::uint32_t Crc(std::string_view bytes) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Returns false so that a check can set its message and leave in one statement.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// Checks every frame of the stream: well formed, times and scales in range,
// known inputs, as many frames as declared, play time within the limit.
bool CheckFrames(const Replay& replay, std::string& error) {
    const std::vector<std::uint8_t>& bytes = replay.frames;
    std::size_t at = 0;
    std::uint32_t frames = 0;
    double playTime = 0.0;
    // Each pass takes at least the header byte, so the loop ends on any input.
    while (at < bytes.size()) {
        // A header of 0xC1 announces a time, a scale and one input: 1 + 4 + 4 + 1 = 10 bytes for
        // the frame.
        const std::uint8_t header = bytes[at++];
        const auto readFloat = [&](float& value) {
            if (bytes.size() - at < 4) return false;
            std::uint32_t bits = 0;
            // Builds the bits from the low byte up: 00 00 80 3F becomes 0x3F800000, which is 1.0f.
            for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
            std::memcpy(&value, &bits, sizeof value);
            at += 4;
            return true;
        };
        // Frames are counted from 1 in messages.
        const std::string where = "frame " + std::to_string(frames + 1);
        if (header & 0x80) {
            float time = 0.0f;
            if (!readFloat(time)) return Fail(error, where + " is cut short");
            // A NaN fails both comparisons and would pass as in range, so it is tested for first.
            if (!std::isfinite(time) || time < 0.0f || time > engine::RealTimeDriver::kLongestFrame)
                return Fail(error, where + " has a frame time out of range");
        }
        if (header & 0x40) {
            float scale = 0.0f;
            if (!readFloat(scale)) return Fail(error, where + " is cut short");
            if (!std::isfinite(scale) || scale < 0.0f || scale > kMaxTimeScale)
                return Fail(error, where + " has a time scale out of range");
        }
        const std::size_t inputs = header & 0x3f;
        if (bytes.size() - at < inputs) return Fail(error, where + " is cut short");
        for (std::size_t i = 0; i < inputs; ++i)
            if (bytes[at + i] > kLastInput) return Fail(error, where + " has an unknown input");
        at += inputs;
        ++frames;
    }
    if (frames != replay.frameCount)
        return Fail(error, "the frames do not match their count (" + std::to_string(frames) + " of " +
                               std::to_string(replay.frameCount) + ")");
    // Play time needs a second walk: a frame may leave its time out and repeat the previous one's,
    // and the loop above sees only the times written down. It comes last because the reader
    // expects a stream that is already checked.
    ReplayFrameReader reader(replay);
    ReplayFrameReader::Frame frame;
    while (reader.Next(frame)) playTime += frame.frameTime;
    if (playTime > ReplayCodec::kMaxPlayTime) return Fail(error, "the game is longer than the longest allowed");
    return true;
}

}  // namespace

std::string ReplayCodec::Encode(const Replay& replay) {
    Writer w;
    w.PutBytes(kMagic, sizeof kMagic);
    w.Put<std::uint16_t>(kFormatVersion);
    // Reserved space, like the other zeros below; Decode() reads past these fields without looking
    // at their values.
    w.Put<std::uint16_t>(0);
    w.Put<std::uint8_t>(static_cast<std::uint8_t>(replay.area));
    w.Put<std::uint8_t>(static_cast<std::uint8_t>(replay.difficulty));
    w.Put<std::uint8_t>(static_cast<std::uint8_t>(replay.layoutArea));
    w.Put<std::uint8_t>(static_cast<std::uint8_t>(replay.layoutDifficulty));
    w.Put<std::int32_t>(replay.layoutIndex);
    w.Put<float>(replay.start.x);
    w.Put<float>(replay.start.y);
    w.Put<float>(replay.start.z);
    w.Put<std::uint8_t>(static_cast<std::uint8_t>(replay.startDirection));
    // The allowed values, -1 to 3, fit a signed byte.
    w.Put<std::int8_t>(static_cast<std::int8_t>(replay.pendingPress));
    w.Put<std::uint16_t>(0);
    w.Put<std::uint32_t>(replay.sessionSeed);
    w.Put<std::uint32_t>(replay.gameSeed);
    w.Put<double>(replay.clock.time);
    w.Put<double>(replay.clock.unscaledTime);
    w.Put<double>(replay.clock.physicsTime);
    w.Put<double>(replay.clock.physicsBacklog);
    w.Put<float>(replay.clock.timeScale);
    w.Put<float>(replay.commenceFrameTime);
    // The 8 bytes from here to the next reserved field are what format 2 added; Decode() skips
    // them for a format 1 file.
    w.Put<float>(replay.stepTimer);
    w.Put<std::uint8_t>(replay.stepDue ? 1 : 0);
    w.Put<std::uint8_t>(replay.afterReset ? 1 : 0);
    w.Put<std::uint16_t>(0);
    w.Put<std::int32_t>(replay.result.score);
    w.Put<std::int32_t>(replay.result.length);
    w.Put<std::uint8_t>(static_cast<std::uint8_t>(replay.result.cause));
    w.Put<std::uint8_t>(0);
    w.Put<std::uint16_t>(0);
    w.Put<double>(replay.result.endTime);
    w.Put<std::uint64_t>(replay.result.trajectory);
    w.Put<std::uint32_t>(replay.frameCount);
    // The stream's length goes just before the stream, since Decode() must know how much to take.
    w.Put<std::uint32_t>(static_cast<std::uint32_t>(replay.frames.size()));
    w.PutBytes(replay.frames.data(), replay.frames.size());
    // The checksum is computed before Put() appends it, so it covers everything except itself.
    w.Put<std::uint32_t>(Crc(w.Bytes()));
    // Bytes() returns a reference, so without the move the whole buffer would be copied.
    return std::move(w.Bytes());
}

bool ReplayCodec::Decode(std::string_view bytes, Replay& replay, std::string& error) {
    if (bytes.size() > kMaxBytes) return Fail(error, "the replay is larger than the largest allowed");
    // Asking for 6 bytes here means the reads of magic and version below cannot fail, so their
    // results are not tested.
    if (bytes.size() < sizeof kMagic + 2 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return Fail(error, "not a replay file");
    Reader r(bytes);
    std::string_view magic;
    std::uint16_t version = 0, reserved16 = 0;
    r.GetBytes(sizeof kMagic, magic);
    r.Get(version);
    // The version is judged before the checksum and the fields, so a file of a later format is
    // reported as such whatever the rest of it looks like.
    if (version > kFormatVersion)
        return Fail(error, "the replay was made by a newer version of the game (format " + std::to_string(version) +
                               "; this one reads up to " + std::to_string(kFormatVersion) + ")");
    if (version == 0) return Fail(error, "the replay has no format version");
    if (bytes.size() < 4) return Fail(error, "the replay is cut short");
    std::uint32_t storedCrc = 0;
    // The view's data may lie at any alignment, so the value is copied out rather than read
    // through a cast pointer.
    std::memcpy(&storedCrc, bytes.data() + bytes.size() - 4, 4);
    if (Crc(bytes.substr(0, bytes.size() - 4)) != storedCrc) return Fail(error, "the replay is damaged (checksum mismatch)");

    // Fields are gathered in a local, so a refused file leaves the caller's replay untouched.
    Replay out;
    // stepDue and afterReset start at 0 because a format 1 file never sets them.
    std::uint8_t area, difficulty, layoutArea, layoutDifficulty, direction, cause, reserved8, stepDue = 0, afterReset = 0;
    std::int8_t pending;
    std::uint32_t streamBytes = 0;
    std::string_view stream;
    // The && chain reads strictly left to right and stops at the first field that does not fit, so
    // its order is the file's layout.
    const bool complete =
        r.Get(reserved16) && r.Get(area) && r.Get(difficulty) && r.Get(layoutArea) && r.Get(layoutDifficulty) &&
        r.Get(out.layoutIndex) && r.Get(out.start.x) && r.Get(out.start.y) && r.Get(out.start.z) && r.Get(direction) &&
        r.Get(pending) && r.Get(reserved16) && r.Get(out.sessionSeed) && r.Get(out.gameSeed) && r.Get(out.clock.time) &&
        r.Get(out.clock.unscaledTime) && r.Get(out.clock.physicsTime) && r.Get(out.clock.physicsBacklog) &&
        r.Get(out.clock.timeScale) && r.Get(out.commenceFrameTime) &&
        (version < 2 || (r.Get(out.stepTimer) && r.Get(stepDue) && r.Get(afterReset) && r.Get(reserved16))) &&
        r.Get(out.result.score) &&
        r.Get(out.result.length) && r.Get(cause) && r.Get(reserved8) && r.Get(reserved16) &&
        r.Get(out.result.endTime) && r.Get(out.result.trajectory) && r.Get(out.frameCount) && r.Get(streamBytes) &&
        r.GetBytes(streamBytes, stream);
    // Only the checksum may follow the stream. In format 2 the fixed fields take 124 bytes, so a
    // stream of 10 bytes needs a file of exactly 138; format 1 needs 8 fewer.
    if (!complete || r.Offset() + 4 != bytes.size()) return Fail(error, "the replay is cut short or has bytes left over");
    if (area < 1 || area >= kLevelCount || layoutArea < 1 || layoutArea >= kLevelCount)
        return Fail(error, "the replay names an unknown area");
    if (difficulty >= kDifficultyCount || layoutDifficulty >= kDifficultyCount)
        return Fail(error, "the replay names an unknown difficulty");
    // A pending press of -1 means none, so it is the one negative value let through.
    if (direction >= kDirectionCount || pending < -1 || pending >= kDirectionCount)
        return Fail(error, "the replay names an unknown direction");
    if (cause > static_cast<std::uint8_t>(GameOverCause::Bomb))
        return Fail(error, "the replay names an unknown cause of game over");
    // Infinities and NaN are ruled out before the ranges, since a NaN would slip past tests such
    // as `< 0.0f`.
    const bool finite = std::isfinite(out.start.x) && std::isfinite(out.start.y) && std::isfinite(out.start.z) &&
                        std::isfinite(out.clock.time) && std::isfinite(out.clock.unscaledTime) &&
                        std::isfinite(out.clock.physicsTime) && std::isfinite(out.clock.physicsBacklog) &&
                        std::isfinite(out.clock.timeScale) && std::isfinite(out.commenceFrameTime) &&
                        std::isfinite(out.result.endTime) && std::isfinite(out.stepTimer);
    const auto clock = [](double seconds) { return seconds >= 0.0 && seconds <= ReplayCodec::kMaxClock; };
    if (!finite || !clock(out.clock.time) || !clock(out.clock.unscaledTime) || !clock(out.clock.physicsTime) ||
        !clock(out.result.endTime) || out.clock.physicsBacklog < 0.0 ||
        out.clock.physicsBacklog > engine::Time::kPhysicsStep || out.clock.timeScale < 0.0f ||
        out.clock.timeScale > kMaxTimeScale || out.commenceFrameTime < 0.0f ||
        out.commenceFrameTime > engine::RealTimeDriver::kLongestFrame || out.stepTimer < 0.0f ||
        out.stepTimer > kMaxStepTimer || stepDue > 1 || afterReset > 1)
        return Fail(error, "the replay's start values are out of range");
    if (out.layoutIndex < -1) return Fail(error, "the replay names no layout (index " + std::to_string(out.layoutIndex) + ")");
    if (out.start.x < WorldBorders::LEFT_POINT || out.start.x > WorldBorders::RIGHT_POINT ||
        out.start.y < WorldBorders::BOTTOM_POINT || out.start.y > WorldBorders::TOP_POINT ||
        std::abs(out.start.z) > kMaxBoardHeight)
        return Fail(error, "the replay's start is off the board");
    if (out.frameCount > kMaxFrames) return Fail(error, "the replay has more frames than allowed");
    // The raw bytes become enum values only after the checks above have shown that they are in
    // range.
    out.area = static_cast<Levels>(area);
    out.difficulty = static_cast<LevelDifficulty>(difficulty);
    out.layoutArea = static_cast<Levels>(layoutArea);
    out.layoutDifficulty = static_cast<LevelDifficulty>(layoutDifficulty);
    out.startDirection = static_cast<PlayerDirection>(direction);
    out.pendingPress = pending;
    out.stepDue = stepDue == 1;
    out.afterReset = afterReset == 1;
    out.result.cause = static_cast<GameOverCause>(cause);
    // The stream is a view into the caller's bytes, so the replay takes its own copy.
    out.frames.assign(stream.begin(), stream.end());
    // Needs both frames and frameCount filled in, as it compares the two.
    if (!CheckFrames(out, error)) return false;
    replay = std::move(out);
    return true;
}

bool ReplayCodec::FitsLevels(const Replay& replay, const LevelBuilderNS::LevelBuilderData& levels, std::string& error) {
    // Areas count from 1 but the table from 0. An area of 0 would wrap to a huge index, which the
    // size test below refuses.
    const std::size_t area = static_cast<std::size_t>(replay.layoutArea) - 1;
    const auto difficulty = static_cast<std::size_t>(replay.layoutDifficulty);
    if (area >= levels.Areas.size() || difficulty >= levels.Areas[area].numberOfLevels.size())
        return Fail(error, "the level data has no layouts for the replay's " + ToString(replay.layoutArea) + " " +
                               ToString(replay.layoutDifficulty));
    const std::int32_t count = levels.Areas[area].numberOfLevels[difficulty];
    // Decode() allows an index of -1, but a board built without level data is no layout of the
    // table, so it is refused here.
    if (replay.layoutIndex < 0 || replay.layoutIndex >= count)
        return Fail(error, "the replay names layout " + std::to_string(replay.layoutIndex) + " of " +
                               ToString(replay.layoutArea) + " " + ToString(replay.layoutDifficulty) + ", which has " +
                               std::to_string(count));
    return true;
}
