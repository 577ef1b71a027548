#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

// What the server counts, shown in the Prometheus text format at /metrics:
// requests by route and status, the verification time of posts, the posts
// waiting for a verifier, posts accepted and refused by reason, and store
// errors. Safe to call from any thread.
class ServerMetrics {
public:
    void CountRequest(const std::string& route, int status);
    void CountVerification(double seconds);
    void CountAccepted();
    // `reason` is a short fixed word ("replay", "board", "length", "taken",
    // "busy", ...), never a player's text.
    void CountRefused(const std::string& reason);
    void CountStoreError();
    // The exposition text; `queued` is read when it is asked for.
    std::string Text(const std::function<std::size_t()>& queued) const;

private:
    static constexpr std::array<double, 8> kBuckets{0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1.0, 5.0};

    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int>, std::uint64_t> requests_;
    std::map<std::string, std::uint64_t> refused_;
    std::array<std::uint64_t, kBuckets.size()> buckets_{};
    std::uint64_t verifications_ = 0;
    double verificationSeconds_ = 0.0;
    std::atomic<std::uint64_t> accepted_{0};
    std::atomic<std::uint64_t> storeErrors_{0};
};
