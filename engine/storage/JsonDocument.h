#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses the JSON text of a file the game keeps. A plain parse lets a key
// that appears twice in one object silently replace the earlier value; here
// the first key met twice is named in `duplicate` (empty when there is none),
// so the caller can report it. The document keeps the last value, as a plain
// parse does; text that is not JSON gives a discarded value, and the
// parser's reason in `syntaxError` when the caller asks for it.
nlohmann::json ParseJsonDocument(std::string_view text, std::string& duplicate, std::string* syntaxError = nullptr);

}  // namespace engine
