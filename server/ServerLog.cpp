/*
 * Writes prefixed lines to standard error under one mutex shared process-wide.
 */
#include "server/ServerLog.h"

#include <iostream>
#include <mutex>

void ServerLog::Line(std::string_view text) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::cerr << "zorbly-scores: " << text << '\n';
}
