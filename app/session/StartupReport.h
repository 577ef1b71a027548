#pragma once
#include <chrono>
#include <functional>
#include <iosfwd>
#include <string_view>

// Times the launch for --startup-report: each step is printed with the time
// since the program started (its code loaded, just before main), and with
// the longest frame since the step before when frames were counted. The
// first line gives the start on the wall clock, so that a launcher can add
// the time the system took to load the program.
class StartupReport {
public:
    using Clock = std::chrono::steady_clock;

    explicit StartupReport(std::ostream& out, Clock::time_point start = ProgramStart(),
                           std::function<Clock::time_point()> now = Clock::now);

    // When the program's own code was loaded, before main.
    static Clock::time_point ProgramStart();

    // Prints "startup: <what> at N ms" (and the longest frame counted since
    // the step before).
    void Step(std::string_view what);
    // One frame of the loop, `seconds` long.
    void CountFrame(float seconds);

private:
    std::ostream& out_;
    Clock::time_point start_;
    std::function<Clock::time_point()> now_;
    float longestFrame_ = 0.0f;
};
