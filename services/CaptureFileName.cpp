/*
 * Builds a capture's file name from a local time and reads the capture number back from such a
 * name, so the pattern in NumberOf has to follow the format in ForLocalTime.
 */
#include "services/CaptureFileName.h"

#include <chrono>
#include <cstdio>
#include <regex>

std::string CaptureFileName::ForLocalTime(const std::tm& local, int number) {
    char name[64];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return std::string(name) + (number > 1 ? "-" + std::to_string(number) : "") + ".png";
}

std::optional<int> CaptureFileName::NumberOf(const std::string& name) {
    // At most nine digits keep std::stoi within int. Only the shape is checked, so a month of 13
    // passes.
    static const std::regex shape(R"(\d{4}-\d{2}-\d{2}-\d{6}(-([1-9]\d{0,8}))?\.png)");
    std::smatch match;
    if (!std::regex_match(name, match, shape)) return std::nullopt;
    return match[2].matched ? std::stoi(match[2].str()) : 1;
}

std::tm CaptureFileName::LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r, unlike std::localtime, shares no buffer between threads.
    localtime_r(&now, &local);
    return local;
}
