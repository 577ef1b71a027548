/*
 * Frames lists of strings as length-prefixed messages on a stream socket, where one send may
 * arrive in several pieces. Write builds the whole message and hands it to WriteAll; Read takes it
 * apart through GetNumber and ReadAll, which loop until the wanted bytes are there. A single
 * optional deadline covers a whole message. After a failed Read the stream may stand in the middle
 * of a message, so the descriptor cannot be used for another.
 */
#include "server/VerifierChannel.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdint>

namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool ReadAll(int fd, char* data, std::size_t size, const std::optional<VerifierChannel::Clock::time_point>& deadline) {
    while (size > 0) {
        int wait = -1;
        if (deadline) {
            const auto now = VerifierChannel::Clock::now();
            if (now >= *deadline) return false;
            // Worked out again on each turn, so slow trickles of bytes cannot stretch the
            // deadline. Rounding up matters: 0.4 ms left becomes 1, where 0 would make poll give
            // up early.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now).count();
            wait = static_cast<int>(left);
        }
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, wait);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return false;
        const ssize_t got = ::recv(fd, data, size, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

void PutNumber(std::string& out, std::uint32_t value) {
    // Lowest byte first: 300 is sent as 2c 01 00 00.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

bool GetNumber(int fd, std::uint32_t& value, const std::optional<VerifierChannel::Clock::time_point>& deadline) {
    // Unsigned, so a byte of 0x80 or more is not sign-extended when it is widened.
    unsigned char bytes[4];
    if (!ReadAll(fd, reinterpret_cast<char*>(bytes), sizeof bytes, deadline)) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return true;
}

}  // namespace

// {"ready"} becomes 13 bytes: the count 1, the length 5 and the five letters. The limits are
// checked by Read alone, so a message beyond them is sent and then refused at the other end.
bool VerifierChannel::Write(int fd, const std::vector<std::string>& fields) {
    std::string message;
    PutNumber(message, static_cast<std::uint32_t>(fields.size()));
    for (const std::string& field : fields) {
        PutNumber(message, static_cast<std::uint32_t>(field.size()));
        message += field;
    }
    return WriteAll(fd, message.data(), message.size());
}

std::optional<std::vector<std::string>> VerifierChannel::Read(int fd, std::optional<Clock::time_point> deadline) {
    constexpr std::uint32_t kMaxFields = 8;
    std::uint32_t count = 0;
    // Count and lengths are checked before memory is reserved for them. A count of 0 is valid and
    // gives an empty list, which callers must tell from none.
    if (!GetNumber(fd, count, deadline) || count > kMaxFields) return std::nullopt;
    std::vector<std::string> fields(count);
    for (std::string& field : fields) {
        std::uint32_t size = 0;
        if (!GetNumber(fd, size, deadline) || size > kMaxField) return std::nullopt;
        field.resize(size);
        if (!ReadAll(fd, field.data(), size, deadline)) return std::nullopt;
    }
    return fields;
}
