#include "platform/sdl/XdgDesktopShell.h"

#include <cctype>
#include <cstdlib>

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>

#include "engine/base/Log.h"
#include "platform/sdl/ChildProcess.h"

namespace {

// Tools end their output with a newline, which would otherwise become part of a path or make an
// empty answer look filled. Leading spaces stay.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

// A file:// link: the absolute path with every byte outside the unreserved
// set and '/' percent-encoded.
std::string FileLink(const std::filesystem::path& file) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string link = "file://";
    for (const char c : std::filesystem::absolute(file).string()) {
        // std::isalnum is undefined for negative values, and a plain char may be negative for
        // bytes above 0x7F; the shift below needs the unsigned value too.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            link += c;
        } else {
            link += '%';
            // High four bits first, then the low four: a space (0x20) becomes %20, and a UTF-8 é
            // (C3 A9) becomes %C3%A9.
            link += kHex[byte >> 4];
            link += kHex[byte & 0x0F];
        }
    }
    return link;
}

}  // namespace

std::filesystem::path XdgDesktopShell::PicturesDirectory() {
    std::string error;
    const char* home = std::getenv("HOME");
    if (const auto output = ChildProcess::Output({"xdg-user-dir", "PICTURES"}, error)) {
        const std::string folder = Trimmed(*output);
        // xdg-user-dir answers the home folder itself when none is set.
        if (!folder.empty() && (!home || folder != home)) return folder;
    }
    // With HOME unset or empty there is no base for the fallback, so the result is an empty path.
    if (!home || !*home) return {};
    return std::filesystem::path(home) / "Pictures";
}

bool XdgDesktopShell::ComposeMail(const engine::MailDraft& draft) {
    // Without a mail application xdg-email only fails later, out of sight.
    if (!HandlesScheme("mailto")) {
        engine::Log::Info("No mail application is set up on this desktop to attach the picture");
        return false;
    }
    std::vector<std::string> arguments = {"xdg-email", "--utf8", "--subject", draft.subject, "--body", draft.body};
    if (!draft.attachment.empty()) {
        arguments.push_back("--attach");
        // Made absolute so that the path does not depend on the working directory of the program
        // that reads it.
        arguments.push_back(std::filesystem::absolute(draft.attachment).string());
    }
    // An address that looks like an option would be read as one.
    if (!draft.to.empty() && draft.to.front() != '-') arguments.push_back(draft.to);
    std::string error;
    if (!ChildProcess::Start(arguments, error)) {
        engine::Log::Warning("Cannot open the mail composer: " + error);
        return false;
    }
    return true;
}

bool XdgDesktopShell::OpenFile(const std::filesystem::path& file) {
    // SDL's open-URL reports success even when xdg-open is missing, and the
    // opener reports nothing back: without an application for the file's
    // kind it would fail out of sight.
    if (!ChildProcess::Installed("xdg-open")) {
        engine::Log::Warning("Cannot open " + file.string() + ": xdg-open (of xdg-utils) is not installed");
        return false;
    }
    std::string error;
    const auto kind = ChildProcess::Output({"xdg-mime", "query", "filetype", std::filesystem::absolute(file).string()}, error);
    const auto handler = kind ? ChildProcess::Output({"xdg-mime", "query", "default", Trimmed(*kind)}, error) : std::nullopt;
    if (!handler || Trimmed(*handler).empty()) {
        engine::Log::Info("No application is set up on this desktop to open " + file.string());
        return false;
    }
    if (SDL_OpenURL(FileLink(file).c_str()) != 0) {
        engine::Log::Warning("Cannot open " + file.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool XdgDesktopShell::HandlesScheme(std::string_view scheme) {
    if (const auto known = handled_.find(scheme); known != handled_.end()) return known->second;
    std::string error;
    const auto handler =
        ChildProcess::Output({"xdg-mime", "query", "default", "x-scheme-handler/" + std::string(scheme)}, error);
    const bool handled = handler && !Trimmed(*handler).empty();
    // A failed query is stored as false as well, so this object does not ask again for that
    // scheme.
    handled_.emplace(std::string(scheme), handled);
    return handled;
}
