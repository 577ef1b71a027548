// Feeds arbitrary bytes to the level data loader as a level data file, and
// whatever it accepts to the level checker. Neither may crash, hang or run
// out of memory, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/levels/LevelDataLoader.h"
#include "game/levels/LevelDataValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LevelDataLoadResult loaded = LevelDataLoader::Parse(text, "fuzz.json");
    if (loaded.data) (void)LevelDataValidator::Check(*loaded.data);
    return 0;
}
