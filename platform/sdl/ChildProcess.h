#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Programs of the desktop started with an argument list (never through a
// shell), found on PATH.
class ChildProcess {
public:
    // Starts the program and returns at once; it is reaped in the background
    // when it ends. False, with the reason in `error`, when it cannot start.
    static bool Start(const std::vector<std::string>& arguments, std::string& error);
    // Runs the program to its end and returns what it wrote to its standard
    // output; nothing, with `error` set, when it cannot start or fails.
    static std::optional<std::string> Output(const std::vector<std::string>& arguments, std::string& error);
    // Whether a program of that name can be started: an executable file in
    // one of the folders of `path` (PATH when not given).
    static bool Installed(std::string_view program, std::optional<std::string_view> path = std::nullopt);
};
