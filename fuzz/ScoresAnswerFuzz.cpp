// Feeds arbitrary answers of the leaderboard server to the client's reader:
// two bytes of status, a byte giving the length of the Retry-After header,
// that header, then the body. Whatever comes, the reader must not crash, and
// what it accepts must be what the API allows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/online/ScoresAnswerReader.h"

namespace {

bool Printable(const std::string& text) {
    for (const char c : text)
        if (c <= ' ' || c > '~') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int status = 100 + (data[0] | data[1] << 8) % 500;
    const std::size_t headerSize = std::min<std::size_t>(data[2] % 17, size - 3);
    const std::string_view header(reinterpret_cast<const char*>(data) + 3, headerSize);
    const std::string_view body(reinterpret_cast<const char*>(data) + 3 + headerSize, size - 3 - headerSize);
    const ScoresConnection::Answer answer = ScoresAnswerReader::Read(status, body, header);
    if (answer.retryAfter < 0 || answer.retryAfter > ScoresAnswerReader::kMaxRetryAfter) std::abort();
    if (answer.reason.size() > ScoresAnswerReader::kMaxReasonChars + 200) std::abort();
    if (answer.outcome != ScoresConnection::Outcome::Done) return 0;
    if (status < 200 || status >= 300) std::abort();
    if (answer.token.size() > ScoresAnswerReader::kMaxTokenChars || !Printable(answer.token)) std::abort();
    if (answer.player.size() > ScoresAnswerReader::kMaxNameBytes || !Printable(answer.player)) std::abort();
    if (answer.rank < 0 || answer.top.size() > ScoresAnswerReader::kMaxTopEntries) std::abort();
    for (const ScoresConnection::Entry& entry : answer.top)
        if (entry.rank < 0 || entry.length < 0 || entry.name.size() > ScoresAnswerReader::kMaxNameBytes) std::abort();
    return 0;
}
