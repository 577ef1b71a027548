/*
 * Keeps the window and key settings in a text file in the user's config directory. Load finds or
 * creates that file and FromText parses it, after which Read checks each entry and leaves the
 * default in place for a bad one. WindowFor combines the result with the command line. SaveWindow
 * later reads the file afresh and changes only the window entries, so the player's other lines
 * survive. An unset file_ marks settings that have nowhere to be saved.
 */
#include "app/desktop/DesktopSettings.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DirectoryLock.h"
#include "engine/storage/PreferenceStore.h"

namespace {

constexpr const char* kAppFolder = "zorbly";
constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;
constexpr int kMaxOffset = 100000;

// The whole text must be a number: "800px" stops at the "p" and is refused, as are an empty value,
// a leading space or plus sign, and a number too large for int. Both bounds are allowed values, so
// with a minimum of 64, "64" passes and "63" does not.
std::optional<int> ParseInt(const std::string& text, int min, int max) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
    return value;
}

// Matches exact lower-case words only, so "True" or "on" gives nothing and the caller keeps its
// value.
std::optional<bool> ParseBool(const std::string& text) {
    if (text == "true" || text == "yes" || text == "1") return true;
    if (text == "false" || text == "no" || text == "0") return false;
    return std::nullopt;
}

}  // namespace

std::filesystem::path DesktopSettings::ConfigDirectory(const engine::DataDirectory::EnvironmentLookup& environment) {
    // A relative XDG_CONFIG_HOME is invalid by the XDG convention and is ignored.
    if (auto xdg = environment("XDG_CONFIG_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / kAppFolder;
    // HOME gets ".config" added, which XDG_CONFIG_HOME already stands for: "/home/me" gives
    // "/home/me/.config/zorbly".
    if (auto home = environment("HOME"); home && !home->empty())
        return std::filesystem::path(*home) / ".config" / kAppFolder;
    // An empty path tells Load that there is nowhere to keep settings.
    return {};
}

// Always returns usable settings. On the paths that fail, file_ is left unset, which makes
// SaveWindow do nothing later.
DesktopSettings DesktopSettings::Load(const std::filesystem::path& directory) {
    DesktopSettings settings;
    if (directory.empty()) {
        engine::Log::Warning("no config directory: neither XDG_CONFIG_HOME nor HOME is set, so the window and the "
                             "keys are not remembered");
        return settings;
    }
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // The error code is tested rather than the returned bool, which is also false when the
    // directory already existed.
    if (error) {
        engine::Log::Error("cannot create the config directory \"" + directory.string() + "\": " + error.message() +
                           "; the window and the keys are not remembered");
        return settings;
    }
    const std::filesystem::path file = directory / kFileName;
    std::string bytes, failure;
    switch (engine::AtomicFile::Read(file, bytes, failure, kMaxFileBytes)) {
        case engine::AtomicFile::ReadStatus::Missing:
            // file_ is set before the first write, so if that write fails, SaveWindow still tries
            // again with the text kept here.
            settings.file_ = file;
            settings.text_ = Defaults();
            settings.Write(settings.text_);
            return settings;
        case engine::AtomicFile::ReadStatus::Failed:
            // Left alone: what cannot be read is not overwritten either.
            engine::Log::Error("cannot read the settings \"" + file.string() + "\": " + failure + "; using the defaults");
            return settings;
        case engine::AtomicFile::ReadStatus::Read: break;
    }
    return FromText(bytes, file);
}

// The parsed text is kept beside the values read from it, as saving edits that text instead of
// building a new one. The file need not exist: its path serves the messages and later saves.
DesktopSettings DesktopSettings::FromText(std::string_view text, const std::filesystem::path& file) {
    DesktopSettings settings;
    settings.file_ = file;
    settings.text_ = SettingsFile::Parse(text);
    settings.Read(settings.text_);
    return settings;
}

// Reports each problem with its line and carries on, so one bad line does not cost the others.
// Fields start at their defaults and change only for a value that parses.
void DesktopSettings::Read(const SettingsFile& text) {
    auto warn = [this](int line, const std::string& what) {
        engine::Log::Warning(file_.string() + ":" + std::to_string(line) + ": " + what);
    };
    for (int line : text.UnreadableLines()) warn(line, "not a \"name = value\" line; ignored");
    KeyBindings::Asked asked;
    // Gathered apart from window.position, because a position needs both halves; a file with only
    // window.x leaves it unset.
    std::optional<int> x, y;
    for (const SettingsFile::Entry& entry : text.Entries()) {
        const std::string& name = entry.name;
        if (name == "window.width" || name == "window.height") {
            // A reference to the field itself, so the warning below can name the size that stays
            // in force.
            int& side = name == "window.width" ? window.size.x : window.size.y;
            if (auto value = ParseInt(entry.value, kMinSide, kMaxSide))
                side = *value;
            else
                warn(entry.line, name + " takes a whole number from 64 to 16384, not '" + entry.value + "'; using " +
                                     std::to_string(side));
        } else if (name == "window.x" || name == "window.y") {
            auto value = ParseInt(entry.value, -kMaxOffset, kMaxOffset);
            if (!value) warn(entry.line, name + " takes a whole number, not '" + entry.value + "'; ignored");
            (name == "window.x" ? x : y) = value;
        } else if (name == "window.fullscreen") {
            if (auto value = ParseBool(entry.value))
                fullscreen = *value;
            else
                warn(entry.line, "window.fullscreen takes true or false, not '" + entry.value + "'; using " +
                                     (fullscreen ? "true" : "false"));
        } else if (name.starts_with("keys.")) {
            const auto& table = KeyBindings::Table();
            // Drops the five characters of "keys." and compares the rest with the action names in
            // the table.
            const auto row = std::find_if(table.begin(), table.end(),
                                          [&](const KeyBindings::Row& r) { return name.substr(5) == r.name; });
            std::string error;
            if (row == table.end()) {
                warn(entry.line, "unknown action '" + name + "'; ignored");
            } else if (auto keys = KeyBindings::ParseKeys(entry.value, error)) {
                // Slots are indexed by the action's value; one left empty, by a missing or
                // unreadable line, means that nothing was asked for that action.
                asked[static_cast<std::size_t>(row->action)] = std::move(*keys);
            } else {
                warn(entry.line, name + ": " + error + "; keeping the defaults (" + KeyBindings::Format(row->defaults) +
                                     ")");
            }
        } else {
            warn(entry.line, "unknown setting '" + name + "'; ignored");
        }
    }
    if (x && y) window.position = glm::ivec2(*x, *y);
    std::vector<std::string> conflicts;
    // Assigned in one go after the loop, so that clashes between actions are judged on all the
    // keys asked for, whatever the order of the lines. These warnings have no line number, as a
    // clash is not tied to a single entry.
    keys.Assign(asked, conflicts);
    for (const std::string& conflict : conflicts) engine::Log::Warning(file_.string() + ": " + conflict);
}

// A size on the command line replaces both saved sides together. Its fullscreen flag can only
// switch fullscreen on: with true saved and no flag given, the window still opens fullscreen.
engine::WindowOptions DesktopSettings::WindowFor(const CommandLine& line) const {
    engine::WindowOptions options;
    options.width = line.windowGiven ? line.windowWidth : window.size.x;
    options.height = line.windowGiven ? line.windowHeight : window.size.y;
    options.position = window.position;
    options.fullscreen = line.fullscreen || fullscreen;
    return options;
}

void DesktopSettings::SetWindow(SettingsFile& text, const engine::WindowGeometry& geometry, bool isFullscreen) {
    text.Set("window.width", std::to_string(geometry.size.x));
    text.Set("window.height", std::to_string(geometry.size.y));
    // Without a known position, any window.x and window.y already in the text stay as they were.
    // When there is one, x goes first because the call for y names window.x.
    if (geometry.position) {
        text.Set("window.x", std::to_string(geometry.position->x), "window.height");
        text.Set("window.y", std::to_string(geometry.position->y), "window.x");
    }
    text.Set("window.fullscreen", isFullscreen ? "true" : "false");
}

// Returns true only when the file was written. The window and keys fields of this object are not
// refreshed from what is read here.
bool DesktopSettings::SaveWindow(const engine::WindowGeometry& geometry, bool isFullscreen) {
    if (file_.empty()) return false;
    // Lives until the function returns, so reading, changing and writing the file all happen while
    // it is held.
    const engine::DirectoryLock lock(file_.parent_path(), engine::PreferenceStore::kLockWait);
    // The file as it is now: the player may have edited it, or another run saved it.
    std::string bytes, failure;
    switch (engine::AtomicFile::Read(file_, bytes, failure, kMaxFileBytes)) {
        // A file deleted since loading is written anew from the text still in memory.
        case engine::AtomicFile::ReadStatus::Missing: break;
        case engine::AtomicFile::ReadStatus::Failed:
            engine::Log::Error("cannot save the settings in \"" + file_.string() + "\": cannot read it again: " + failure);
            // Stopping here keeps a file that could not be read from being replaced by older text.
            return false;
        case engine::AtomicFile::ReadStatus::Read: text_ = SettingsFile::Parse(bytes); break;
    }
    SetWindow(text_, geometry, isFullscreen);
    return Write(text_);
}

bool DesktopSettings::Write(const SettingsFile& text) const {
    std::string failure;
    if (engine::AtomicFile::Write(file_, text.Text(), failure)) return true;
    engine::Log::Error("cannot save the settings in \"" + file_.string() + "\": " + failure);
    return false;
}

// Builds the first settings file, with its explanations as comments. The window's size comes from
// a default-made object and the keys from the bindings table, so the file agrees with what the
// program uses when an entry is absent. No position is written, as none is known before a window
// has been open.
SettingsFile DesktopSettings::Defaults() {
    SettingsFile file;
    file.Comment("Zorbly's settings. Each line is \"name = value\"; \"#\" starts a comment.");
    file.Comment("The game rewrites the window lines when it closes and keeps every other line as");
    file.Comment("it is. A value it cannot read is reported and its default used. See zorbly(6).");
    file.Comment("");
    file.Comment("The window's size; window.x and window.y, once written, say where it opens.");
    file.Comment("window.fullscreen is true or false.");
    const DesktopSettings defaults;
    file.Set("window.width", std::to_string(defaults.window.size.x));
    file.Set("window.height", std::to_string(defaults.window.size.y));
    file.Set("window.fullscreen", "false");
    file.Comment("");
    file.Comment("Keys, separated by commas: A-Z, 0-9, Left, Right, Up, Down, Escape, Space, Enter,");
    file.Comment("Backspace, Tab, Delete, Home, End, F1-F12, Back. A key does one action only.");
    for (const KeyBindings::Row& row : KeyBindings::Table()) {
        file.Comment("keys." + std::string(row.name) + ": " + std::string(row.description));
        file.Set("keys." + std::string(row.name), KeyBindings::Format(row.defaults));
    }
    return file;
}
