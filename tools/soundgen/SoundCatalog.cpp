/*
 * Lists the game's clips, renders each as a loop or a one-shot according to its flag, and writes
 * them to a directory. WriteSoundCatalog starts one asynchronous render per clip, then collects
 * and writes the results one at a time, keeping only the first write failure.
 */
#include "tools/soundgen/SoundCatalog.h"

#include <future>
#include <system_error>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/EgyptTheme.h"
#include "tools/soundgen/MenuTheme.h"
#include "tools/soundgen/SongRenderer.h"
#include "tools/soundgen/VillageTheme.h"
#include "tools/soundgen/WavWriter.h"

namespace soundgen {

std::vector<SoundClip> SoundCatalog() {
    return {
        {"menu.wav", MenuTheme(), true},
        {"village.wav", VillageTheme(), true},
        {"egypt.wav", EgyptTheme(), true},
        {"hit.wav", HitEffect(), false},
        {"button_click.wav", ButtonClickEffect(), false},
        {"collect_coins.wav", CollectCoinsEffect(), false},
        {"collect_fruit.wav", CollectFruitEffect(), false},
        {"eat_fruit.wav", EatFruitEffect(), false},
        {"new_high_score.wav", NewHighScoreEffect(), false},
        {"spawn_bomb.wav", SpawnBombEffect(), false},
    };
}

std::vector<float> RenderClip(const SoundClip& clip) {
    return clip.loops ? RenderLoop(clip.song) : RenderOneShot(clip.song);
}

std::optional<std::string> WriteSoundCatalog(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) return "cannot create directory " + directory.string() + ": " + error.message();

    // Clips are independent, so they render side by side; the results are
    // written in catalogue order, which keeps the first failure reported the
    // same from run to run.
    std::vector<SoundClip> clips = SoundCatalog();
    std::vector<std::future<std::vector<float>>> renders;
    // Each task holds a reference to an element of clips, so the vector must not change until the
    // renders are done.
    for (const SoundClip& clip : clips)
        renders.push_back(std::async(std::launch::async, [&clip] { return RenderClip(clip); }));
    std::optional<std::string> failure;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        // Waits for the render and rethrows anything it threw, such as the std::invalid_argument
        // of a malformed score. After a write failure the remaining renders are still collected
        // but not written.
        const std::vector<float> samples = renders[i].get();
        if (!failure) failure = WriteWavFile(directory / clips[i].fileName, samples);
    }
    return failure;
}

}  // namespace soundgen
