#pragma once
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// A short rendering of a JSON value for a message, as compact as
// nlohmann::json::dump writes it: at most `maxChars` characters of it,
// followed by "..." when it is longer. It looks only at the start of the
// value and goes no deeper than a few levels, so a huge or deeply nested
// value costs no more than a small one.
std::string JsonExcerpt(const nlohmann::json& value, std::size_t maxChars = 40);

}  // namespace engine
