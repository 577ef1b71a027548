/*
 * Joins the replay codec to the engine's file access and wraps a failure of either in a message
 * that names the path.
 */
#include "game/replay/ReplayFile.h"

#include "engine/storage/AtomicFile.h"
#include "game/replay/ReplayCodec.h"

std::filesystem::path ReplayFile::ForScreenshot(const std::filesystem::path& screenshot) {
    std::filesystem::path path = screenshot;
    // Only the last extension changes: shot.png becomes shot.zrp.
    path.replace_extension(kExtension);
    return path;
}

std::string ReplayFile::Save(const std::filesystem::path& path, const Replay& replay) {
    std::string failure;
    if (engine::AtomicFile::Write(path, ReplayCodec::Encode(replay), failure)) return {};
    return "cannot write the replay " + path.string() + ": " + failure;
}

bool ReplayFile::Load(const std::filesystem::path& path, Replay& replay, std::string& error) {
    std::string bytes, failure;
    // Uses the codec's own size limit, so the read and Decode() agree on what is too large.
    switch (engine::AtomicFile::Read(path, bytes, failure, ReplayCodec::kMaxBytes)) {
        case engine::AtomicFile::ReadStatus::Missing:
            error = "cannot read the replay " + path.string() + ": there is no such file";
            return false;
        case engine::AtomicFile::ReadStatus::Failed:
            error = "cannot read the replay " + path.string() + ": " + failure;
            return false;
        case engine::AtomicFile::ReadStatus::Read: break;
    }
    std::string why;
    // Decode() fills `replay` only on success, so a refused file leaves the caller's value as it
    // was.
    if (!ReplayCodec::Decode(bytes, replay, why)) {
        error = "the replay " + path.string() + " is refused: " + why;
        return false;
    }
    return true;
}
