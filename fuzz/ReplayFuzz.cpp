// Decodes arbitrary bytes as a replay file, as `zorbly --replay` and the
// leaderboard server's verifier do. With the first byte odd the checksum is
// put right first, so the fuzzer gets past it to the fields. A replay the
// decoder takes must encode again to bytes it takes back unchanged; one
// that fits the shipped level data and is short is played again.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/replay/ReplayVerifier.h"
#include "fuzz/FuzzSupport.h"
#include "game/levels/LevelDataLoader.h"
#include "game/replay/ReplayCodec.h"

namespace {

// Longer games are decoded and checked but not played: playing costs a frame each.
constexpr std::uint32_t kMostPlayedFrames = 600;

const LevelBuilderNS::LevelBuilderData& ShippedLevels() {
    static const auto levels = LevelDataLoader::ParseFile(fuzz_support::Asset("levels/levels.json")).data;
    if (!levels) std::abort();
    return *levels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::DiscardLog();
    if (size < 1) return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) != 0 && bytes.size() >= 4) {
        const auto crc = static_cast<std::uint32_t>(
            crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size() - 4)));
        std::memcpy(bytes.data() + bytes.size() - 4, &crc, 4);
    }
    Replay replay;
    std::string error;
    if (!ReplayCodec::Decode(bytes, replay, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string encoded = ReplayCodec::Encode(replay);
    Replay again;
    if (!ReplayCodec::Decode(encoded, again, error) || ReplayCodec::Encode(again) != encoded) std::abort();
    if (!ReplayCodec::FitsLevels(replay, ShippedLevels(), error) || replay.frameCount > kMostPlayedFrames) return 0;
    SessionOptions options;
    options.levelData = fuzz_support::Asset("levels/levels.json");
    options.echoLog = false;
    const ReplayVerifier::Outcome outcome = ReplayVerifier::Verify(replay, options);
    if (!outcome.refused.empty()) std::abort();
    return 0;
}
