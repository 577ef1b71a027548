/*
 * Renders a JSON value depth first into one string, giving up soon after the limit is passed, then
 * cuts the string to the limit.
 */
#include "engine/storage/JsonExcerpt.h"

namespace engine {

namespace {

constexpr int kMaxDepth = 8;

// Appends the value until `out` holds more than `limit` characters.
void Append(const nlohmann::json& value, std::string& out, std::size_t limit, int depth) {
    if (out.size() > limit) return;
    if (!value.is_structured()) {
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    const bool object = value.is_object();
    out += object ? '{' : '[';
    // An empty container at the depth limit still prints as {} or [].
    if (depth >= kMaxDepth && !value.empty()) {
        out += "...";
    } else {
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            if (object) out += nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ':';
            Append(*it, out, limit, depth + 1);
        }
    }
    out += object ? '}' : ']';
}

}  // namespace

std::string JsonExcerpt(const nlohmann::json& value, std::size_t maxChars) {
    std::string text;
    Append(value, text, maxChars, 0);
    // Append can overshoot, because a scalar is added whole. With maxChars 4, [1,2,3] is built as
    // "[1,2,]" and returned as "[1,2...".
    if (text.size() > maxChars) text = text.substr(0, maxChars) + "...";
    return text;
}

}  // namespace engine
