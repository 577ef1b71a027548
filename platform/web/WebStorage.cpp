/*
 * Asks the page whether its storage lasts, and tells it to flush once the count of file writes has
 * moved since the previous flush.
 */
#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/base/FileWrites.h"

bool WebStorage::Lasting(std::string& why) {
    // The script allocates the text on the program's heap, with one byte more for the terminator,
    // so it has to be freed here; 0 means no refusal.
    char* refusal = reinterpret_cast<char*>(EM_ASM_INT({
        const refused = globalThis.zorblyPage ? zorblyPage.storageRefusal() : 'the page did not open storage';
        if (!refused) return 0;
        const size = lengthBytesUTF8(refused) + 1;
        const text = _malloc(size);
        stringToUTF8(refused, text, size);
        return text;
    }));
    if (!refusal) return true;
    why = refusal;
    free(refusal);
    return false;
}

void WebStorage::FlushIfWritten() {
    const std::uint64_t written = engine::FileWrites::Count();
    if (written == flushed_) return;
    flushed_ = written;
    EM_ASM({ if (globalThis.zorblyPage) zorblyPage.flush(); });
}
