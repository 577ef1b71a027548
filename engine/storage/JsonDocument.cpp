/*
 * Runs nlohmann's parser with a callback that watches keys go by, so a key repeated inside one
 * object can be named even though the finished document holds it once. Both failure kinds come
 * back as data: a repeated key through an output string, broken text as a discarded value.
 */
#include "engine/storage/JsonDocument.h"

#include <set>
#include <vector>

namespace engine {

namespace {

// The parser's message without its "[json.exception...] " prefix.
std::string ParseFailure(const nlohmann::json::exception& error) {
    std::string text = error.what();
    if (auto end = text.find("] "); text.starts_with("[") && end != std::string::npos) text.erase(0, end + 2);
    return text;
}

}  // namespace

nlohmann::json ParseJsonDocument(std::string_view text, std::string& duplicate, std::string* syntaxError) {
    using Event = nlohmann::json::parse_event_t;
    duplicate.clear();
    // The keys met so far in each object being read, innermost last.
    std::vector<std::set<std::string, std::less<>>> open;
    const nlohmann::json::parser_callback_t note = [&](int, Event event, nlohmann::json& parsed) {
        if (event == Event::object_start) {
            open.emplace_back();
        } else if (event == Event::object_end) {
            if (!open.empty()) open.pop_back();
        } else if (event == Event::key && !open.empty() && parsed.is_string()) {
            // A failed insert means this object already had the key. In {"a":1,"b":{"a":2},"a":3}
            // the inner "a" goes into its own set, so only the last "a" is reported.
            if (!open.back().insert(parsed.get_ref<const std::string&>()).second && duplicate.empty())
                duplicate = parsed.get_ref<const std::string&>();
        }
        return true;
    };
    try {
        return nlohmann::json::parse(text, note);
    } catch (const nlohmann::json::exception& error) {
        // A repeat may have been noted before the syntax error was reached.
        duplicate.clear();
        if (syntaxError) *syntaxError = ParseFailure(error);
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}

}  // namespace engine
