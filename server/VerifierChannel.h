#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Messages between the server and its verifier workers over a socket pair:
// each message is a count of fields, then each field as its length and its
// bytes (32-bit little-endian numbers).
//   server -> worker: board, posted length, replay bytes
//   worker -> server: "ready" once, then per post: "1" or "0" (accepted), reason, fingerprint, "1" or "0" (played)
class VerifierChannel {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kMaxField = 8u << 20;

    static bool Write(int fd, const std::vector<std::string>& fields);
    // The next message, or none at the end of the stream, on a malformed
    // message, or once `deadline` (if any) has passed.
    static std::optional<std::vector<std::string>> Read(int fd, std::optional<Clock::time_point> deadline = {});
};
