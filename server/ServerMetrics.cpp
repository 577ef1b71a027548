/*
 * Keeps running totals and writes them out as text on request. The maps and the verification
 * figures share one mutex, so a reader sees the histogram's buckets, sum and count in step; the
 * two plain counters are atomics and need no lock.
 */
#include "server/ServerMetrics.h"

#include <sstream>

void ServerMetrics::CountRequest(const std::string& route, int status) {
    std::lock_guard lock(mutex_);
    ++requests_[{route, status}];
}

void ServerMetrics::CountVerification(double seconds) {
    std::lock_guard lock(mutex_);
    ++verifications_;
    verificationSeconds_ += seconds;
    // Buckets are cumulative, as the format expects, so Text prints them without adding up. A time
    // of 0.03 s misses 0.01 and 0.025 and raises the six from 0.05 up; one of 7 s raises none and
    // shows only under +Inf, which is the total.
    for (std::size_t i = 0; i < kBuckets.size(); ++i)
        if (seconds <= kBuckets[i]) ++buckets_[i];
}

void ServerMetrics::CountAccepted() { ++accepted_; }

void ServerMetrics::CountRefused(const std::string& reason) {
    std::lock_guard lock(mutex_);
    ++refused_[reason];
}

void ServerMetrics::CountStoreError() { ++storeErrors_; }

std::string ServerMetrics::Text(const std::function<std::size_t()>& queued) const {
    std::ostringstream out;
    // Held until the text is complete, including the call of queued(), so that callback must not
    // call back into a method that takes this mutex.
    std::lock_guard lock(mutex_);
    out << "# HELP zorbly_requests_total Requests answered, by route and status.\n"
        << "# TYPE zorbly_requests_total counter\n";
    for (const auto& [key, count] : requests_)
        out << "zorbly_requests_total{route=\"" << key.first << "\",status=\"" << key.second << "\"} " << count << "\n";
    out << "# HELP zorbly_verification_seconds Time to verify a posted replay.\n"
        << "# TYPE zorbly_verification_seconds histogram\n";
    for (std::size_t i = 0; i < kBuckets.size(); ++i)
        out << "zorbly_verification_seconds_bucket{le=\"" << kBuckets[i] << "\"} " << buckets_[i] << "\n";
    out << "zorbly_verification_seconds_bucket{le=\"+Inf\"} " << verifications_ << "\n"
        << "zorbly_verification_seconds_sum " << verificationSeconds_ << "\n"
        << "zorbly_verification_seconds_count " << verifications_ << "\n";
    out << "# HELP zorbly_verification_queue Posts waiting for a verifier.\n"
        << "# TYPE zorbly_verification_queue gauge\n"
        << "zorbly_verification_queue " << queued() << "\n";
    out << "# HELP zorbly_posts_accepted_total Posts accepted onto a board.\n"
        << "# TYPE zorbly_posts_accepted_total counter\n"
        << "zorbly_posts_accepted_total " << accepted_.load() << "\n";
    out << "# HELP zorbly_posts_refused_total Posts refused, by reason.\n"
        << "# TYPE zorbly_posts_refused_total counter\n";
    for (const auto& [reason, count] : refused_)
        out << "zorbly_posts_refused_total{reason=\"" << reason << "\"} " << count << "\n";
    out << "# HELP zorbly_store_errors_total Commands the score store failed or refused.\n"
        << "# TYPE zorbly_store_errors_total counter\n"
        << "zorbly_store_errors_total " << storeErrors_.load() << "\n";
    return out.str();
}
