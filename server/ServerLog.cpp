/*
 * Builds the whole line in memory and takes the lock only to write it, so threads can format at
 * the same time and wait only for the output.
 */
#include "server/ServerLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <mutex>
#include <string>

void ServerLog::Line(std::string_view text) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char stamp[32];
    const std::size_t size = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    std::string line(stamp, size);
    char fraction[8];
    // Padded to three digits so that stamps sort as text: 7 ms is written as .007Z.
    std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis));
    line += fraction;
    line += " zorbly-scores: ";
    line += text;
    line += '\n';
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::cerr << line << std::flush;
}
