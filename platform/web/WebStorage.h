#pragma once
#include <cstdint>
#include <string>

// The player's data directory in the page: a folder the page has loaded
// from the browser's IndexedDB before the game starts, and copies back
// there after files were written. Where the browser refuses storage (a
// private window, a full quota) the folder lives in memory only, and the
// page says so.
class WebStorage {
public:
    static constexpr const char* kDirectory = "/zorbly/data";

    // Whether the browser keeps the folder; `why` names the refusal when not.
    static bool Lasting(std::string& why);
    // Called after every frame: copies the folder to the browser's storage
    // when a file was written since the last copy (one copy at a time; writes
    // during a copy are copied after it).
    void FlushIfWritten();

private:
    std::uint64_t flushed_ = 0;
};
