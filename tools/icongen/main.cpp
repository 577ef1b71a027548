// Writes the game's icon into OUTDIR/hicolor/NxN/apps/NAME.png for every size
// a desktop picks from: zorbly_icongen OUTDIR NAME
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "content/AppIcon.h"
#include "engine/render/PngCodec.h"

// Exit code 2 means wrong arguments, 1 a failed icon and 0 that all nine sizes were written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zorbly_icongen OUTDIR NAME\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        const std::filesystem::path dir = out / "hicolor" / (side + "x" + side) / "apps";
        // With an error_code the call reports failure instead of throwing; a directory that
        // already exists is not an error.
        std::error_code made;
        std::filesystem::create_directories(dir, made);
        std::string error;
        // A failed directory short-circuits the write, leaving error empty, which is why the
        // message below chooses between the two texts.
        if (made || !engine::PngCodec::WriteFile((dir / (std::string(argv[2]) + ".png")).string(), AppIcon::Paint(size),
                                                 error, engine::PngCodec::kDefaultZlibLevel)) {
            std::cerr << "zorbly_icongen: cannot write the " << side << " pixel icon into " << dir.string() << ": "
                      << (made ? made.message() : error) << "\n";
            // Stops at the first failure; smaller sizes already written stay on disk.
            return 1;
        }
    }
    return 0;
}
