#pragma once
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>

// Names of screenshot files: the local date and time of the capture as
// "yyyy-MM-dd-HHmmss" (24-hour clock, every field zero-padded) followed by
// ".png", e.g. "2021-03-07-142530.png" for 14:25:30 on 7 March 2021. A
// second capture within the same second is "2021-03-07-142530-2.png", and
// so on.
class CaptureFileName {
public:
    // The length of the time part, "yyyy-MM-dd-HHmmss".
    static constexpr std::size_t kTimeLength = 17;

    // `local` is a broken-down local time as std::localtime fills it
    // (years since 1900, months from 0); `number` counts the captures of
    // that second from 1.
    static std::string ForLocalTime(const std::tm& local, int number = 1);
    // The number of the capture a file name names (1 without one); none
    // when the name is not a capture's.
    static std::optional<int> NumberOf(const std::string& name);
    // The local time of this moment, from the system clock and time zone.
    static std::tm LocalNow();
};
