#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/soundgen/Song.h"

namespace soundgen {

// One clip the game plays: the file it is written to, what it is, and whether
// it is music (rendered as a seamless loop) or an effect (rendered once).
struct SoundClip {
    std::string fileName;
    Song song;
    bool loops = false;
};

// Every clip: the three music tracks, then the seven effects.
std::vector<SoundClip> SoundCatalog();

// The clip's samples at kSampleRate, mono.
std::vector<float> RenderClip(const SoundClip& clip);

// Renders every clip and writes it as a WAV file into directory, creating the
// directory when missing. Returns a message naming what failed, or nothing.
std::optional<std::string> WriteSoundCatalog(const std::filesystem::path& directory);

}  // namespace soundgen
