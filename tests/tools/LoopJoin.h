#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace soundgen::testing {

// How badly a loop clicks where its end runs into its start, as a fraction of
// full scale: the larger of the error in predicting the first sample from the
// last two (a jump in value) and the change of slope across the join. Both are
// near zero for a smooth wave; a cut note gives a jump of its own amplitude.
template <typename Samples>
double LoopJoinError(const Samples& s) {
    const std::size_t n = s.size();
    const double last = s[n - 1], beforeLast = s[n - 2], first = s[0], second = s[1];
    const double jump = std::fabs(first - (2.0 * last - beforeLast));
    const double bend = std::fabs((second - first) - (last - beforeLast));
    return std::max(jump, bend);
}

}  // namespace soundgen::testing
