/*
 * Builds screenshot file names from a broken-down local time, with fields ordered so that names
 * sort by time.
 */
#include "services/CaptureFileName.h"

#include <chrono>
#include <cstdio>

std::string CaptureFileName::ForLocalTime(const std::tm& local) {
    char name[64];
    // tm counts years from 1900 and months from 0: 121 and 2 become "2021-03".
    std::snprintf(name, sizeof name, "%04d-%02d-%02d-%02d%02d%02d.png", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return name;
}

std::tm CaptureFileName::LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r, unlike std::localtime, shares no buffer between threads.
    localtime_r(&now, &local);
    return local;
}
