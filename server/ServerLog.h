#pragma once
#include <string_view>

// One line to standard error per call, whole even when threads log at once,
// stamped with the UTC time to the millisecond.
class ServerLog {
public:
    static void Line(std::string_view text);
};
