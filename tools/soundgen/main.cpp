// zorbly_soundgen OUTDIR: synthesises every music track and sound effect of
// the game and writes them as WAV files into OUTDIR.
#include <cstdio>
#include <exception>

#include "tools/soundgen/SoundCatalog.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zorbly_soundgen OUTDIR\n");
        return 2;
    }
    try {
        if (const auto error = soundgen::WriteSoundCatalog(argv[1])) {
            std::fprintf(stderr, "zorbly_soundgen: %s\n", error->c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorbly_soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
