#pragma once
#include <ctime>
#include <string>

// Names of screenshot files: the local date and time of the capture as
// "yyyy-MM-dd-HHmmss" (24-hour clock, every field zero-padded) followed by
// ".png", e.g. "2021-03-07-142530.png" for 14:25:30 on 7 March 2021.
class CaptureFileName {
public:
    // `local` is a broken-down local time as std::localtime fills it
    // (years since 1900, months from 0).
    static std::string ForLocalTime(const std::tm& local);
    // The local time of this moment, from the system clock and time zone.
    static std::tm LocalNow();
};
