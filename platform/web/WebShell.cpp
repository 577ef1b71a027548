/*
 * Hands mail drafts and files from the game to the page's `zorblyPage` object through inline
 * JavaScript. Both calls come back false when the page has no such object or its function returns
 * a falsy value.
 */
#include "platform/web/WebShell.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/Log.h"

namespace {

std::string Escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Bytes from 0x80 up would be negative where char is signed, and the shift below would
        // then index outside kHex.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '_' ||
            u == '.' || u == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace

bool WebShell::ComposeMail(const engine::MailDraft& draft) {
    const std::string link =
        "mailto:" + Escaped(draft.to) + "?subject=" + Escaped(draft.subject) + "&body=" + Escaped(draft.body);
    return EM_ASM_INT({ return globalThis.zorblyPage && zorblyPage.open(UTF8ToString($0)) ? 1 : 0; }, link.c_str()) != 0;
}

bool WebShell::OpenFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that failed to open has the fail bit without the end-of-file bit, and is caught here.
    if (!in.good() && !in.eof()) {
        engine::Log::Error("Cannot open " + file.string() + ": it cannot be read");
        return false;
    }
    const std::string name = file.filename().string();
    // slice copies the bytes out of the program's heap, so the page may keep them after the vector
    // is freed.
    return EM_ASM_INT({
               if (!globalThis.zorblyPage) return 0;
               return zorblyPage.openFile(UTF8ToString($0), HEAPU8.slice($1, $1 + $2)) ? 1 : 0;
           }, name.c_str(), bytes.data(), bytes.size()) != 0;
}
