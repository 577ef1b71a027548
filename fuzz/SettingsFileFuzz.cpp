// Reads arbitrary bytes as the desktop settings file. Whatever it holds, the
// settings must come out in range, the text must be kept line for line, and
// writing the window's lines must change only them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/desktop/DesktopSettings.h"
#include "app/desktop/SettingsFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::DiscardLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const DesktopSettings settings = DesktopSettings::FromText(text, "settings.conf");
    if (settings.window.size.x < 64 || settings.window.size.x > 16384 || settings.window.size.y < 64 ||
        settings.window.size.y > 16384)
        std::abort();

    SettingsFile file = SettingsFile::Parse(text);
    const std::string kept = file.Text();
    if (kept != (text.empty() || text.back() == '\n' ? text : text + "\n")) std::abort();
    const std::size_t entries = file.Entries().size();
    file.Set("window.width", "640");
    file.Set("window.x", "-20", "window.height");
    const SettingsFile again = SettingsFile::Parse(file.Text());
    if (again.Get("window.width") != "640" || again.Get("window.x") != "-20") std::abort();
    if (again.Entries().size() < entries) std::abort();
    return 0;
}
