/*
 * Moves replays between memory and disk, leaving the byte format to ReplayCodec. Errors from the
 * layers below are wrapped with the path, so a caller can show the message as it stands.
 */
#include "game/replay/ReplayFile.h"

#include <fstream>
#include <iterator>

#include "engine/storage/AtomicFile.h"
#include "game/replay/ReplayCodec.h"

// Stays in the screenshot's folder: "a/shot.png" gives "a/shot.zrp", and a name without an
// extension gains one.
std::filesystem::path ReplayFile::ForScreenshot(const std::filesystem::path& screenshot) {
    std::filesystem::path path = screenshot;
    path.replace_extension(kExtension);
    return path;
}

std::string ReplayFile::Save(const std::filesystem::path& path, const Replay& replay) {
    std::string failure;
    if (engine::AtomicFile::Write(path, ReplayCodec::Encode(replay), failure)) return {};
    return "cannot write the replay " + path.string() + ": " + failure;
}

bool ReplayFile::Load(const std::filesystem::path& path, Replay& replay, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the replay " + path.string();
        return false;
    }
    std::string bytes;
    // One byte over the limit, 4194305 in all, lets an oversized file reach Decode as too long
    // instead of being cut to a permitted size.
    bytes.resize(ReplayCodec::kMaxBytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A shorter file ends the read early, which is normal here; gcount() trims the buffer to what
    // arrived.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    std::string why;
    if (!ReplayCodec::Decode(bytes, replay, why)) {
        error = "the replay " + path.string() + " is refused: " + why;
        return false;
    }
    return true;
}
