// The whole-game benchmarks, or, given the probe flag, one memory case.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/app/PeakMemoryProbe.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], peak_memory::kProbeFlag) == 0) return peak_memory::RunProbe(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
