#pragma once
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/desktop/KeyBindings.h"
#include "app/desktop/SettingsFile.h"
#include "engine/platform/Window.h"
#include "engine/storage/DataDirectory.h"

// The player's desktop settings, remembered between runs in
// settings.conf under the config directory: the window's size, place and
// fullscreen, and the keys (see KeyBindings). The game's own saved data
// (scores, toggles) lives in the data directory instead.
//
// A missing file is written with the defaults and their explanation. A bad
// entry is reported with its line and the default used; the file is never
// rewritten beyond the window's lines, so nothing the player wrote is lost.
// A file that cannot be read (not a regular file, larger than
// kMaxFileBytes) is reported and left alone, the defaults used.
class DesktopSettings {
public:
    static constexpr const char* kFileName = "settings.conf";
    // Far more than any settings file needs.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    // $XDG_CONFIG_HOME/zorbly when that is an absolute path, else
    // $HOME/.config/zorbly; empty when neither is set.
    static std::filesystem::path ConfigDirectory(const engine::DataDirectory::EnvironmentLookup& environment);

    // Reads the settings from `directory` (empty: defaults, nothing saved),
    // creating the directory and the file when missing. Problems are logged
    // as warnings, and a directory that cannot be written as an error.
    static DesktopSettings Load(const std::filesystem::path& directory);
    // The settings a file's text gives, its problems logged under `file`'s name.
    static DesktopSettings FromText(std::string_view text, const std::filesystem::path& file);

    bool fullscreen = false;
    engine::WindowGeometry window;
    KeyBindings keys;

    // The window for a run: as it was left, with the size of --window and
    // the --fullscreen of the command line over it.
    engine::WindowOptions WindowFor(const CommandLine& line) const;

    // Writes the window's lines back into the file as it is now (the rest
    // of it as the player or another run of the game left it), through a
    // temporary file renamed over it, under the directory's lock. False,
    // with the reason logged, when it cannot.
    bool SaveWindow(const engine::WindowGeometry& geometry, bool isFullscreen);

    const std::filesystem::path& File() const { return file_; }

private:
    void Read(const SettingsFile& text);
    bool Write(const SettingsFile& text) const;
    // Sets the window's lines in `text`.
    static void SetWindow(SettingsFile& text, const engine::WindowGeometry& geometry, bool isFullscreen);
    static SettingsFile Defaults();

    std::filesystem::path file_;
    SettingsFile text_;
};
