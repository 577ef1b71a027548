/*
 * Measures steps on the steady clock from a start point, and keeps the longest frame in seconds
 * until the next step prints and clears it.
 */
#include "app/session/StartupReport.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

// Set during static initialisation, which puts it before main.
const StartupReport::Clock::time_point kLoaded = StartupReport::Clock::now();

double Milliseconds(StartupReport::Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

StartupReport::Clock::time_point StartupReport::ProgramStart() { return kLoaded; }

StartupReport::StartupReport(std::ostream& out, Clock::time_point start, std::function<Clock::time_point()> now)
    : out_(out), start_(start), now_(std::move(now)) {
    // The steady clock has no calendar meaning, so the time elapsed on it is taken off the present
    // wall clock: 0.2 s after the start, at 1000.5 s, gives 1000.3 s.
    const auto since = std::chrono::system_clock::now() - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                               Clock::now() - start_);
    const double wall = std::chrono::duration<double>(since.time_since_epoch()).count();
    out_ << "startup: the program started at " << Fixed(wall, 6) << " s (wall clock)\n" << std::flush;
}

void StartupReport::Step(std::string_view what) {
    out_ << "startup: " << what << " at " << Fixed(Milliseconds(now_() - start_), 1) << " ms";
    // Zero means no frame was counted since the last step; 0.025 s prints as 25.0 ms.
    if (longestFrame_ > 0.0f) out_ << ", longest frame before it " << Fixed(longestFrame_ * 1000.0, 1) << " ms";
    out_ << "\n" << std::flush;
    longestFrame_ = 0.0f;
}

void StartupReport::CountFrame(float seconds) { longestFrame_ = std::max(longestFrame_, seconds); }
