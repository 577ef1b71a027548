/*
 * Builds a mailto link whose subject and body are percent-escaped, and returns what
 * ServicePlatform::OpenUrl says about it.
 */
#include "services/SendEmailScript.h"

#include <algorithm>
#include <string_view>

#include "services/ServicePlatform.h"

namespace {
constexpr std::string_view kEscaped = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
constexpr char kHex[] = "0123456789abcdef";
}  // namespace

bool SendEmailScript::SendEmail(const std::string& subject, const std::string& body, const std::string& to) {
    return ServicePlatform::OpenUrl("mailto:" + to + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body));
}

std::string SendEmailScript::MyEscapeURL(std::string_view URL) {
    std::string out;
    // Three characters per byte is the worst case, when each one is escaped.
    out.reserve(URL.size() * 3);
    for (const char c : URL) {
        // Where char is signed, 0xC3 would be negative and index outside kHex; as unsigned it
        // gives "%c3".
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || byte == ' ' || kEscaped.find(c) != std::string_view::npos) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}
