#pragma once
#include <string_view>

// One line to standard error per call, whole even when threads log at once.
class ServerLog {
public:
    static void Line(std::string_view text);
};
