#pragma once
#include <optional>
#include <string>

// Peak memory is measured in a process of its own for each case, so that
// one case's freed but retained heap never counts against another.
namespace peak_memory {

// The argument that makes the benchmark program run one case and print its
// peak resident memory instead of benchmarking.
inline constexpr const char* kProbeFlag = "--peak-memory-of";

// Runs a case ("bare": a window and its context, cleared and swapped by a
// plain program; "game": a drawn game
// with a 300-node snake), then prints "peak_kB <n>". Returns the exit status.
int RunProbe(const std::string& what);

// Starts this program on a case and reads what it printed; nothing when the
// probe could not run.
std::optional<double> MeasureMegabytes(const std::string& what);

}  // namespace peak_memory
