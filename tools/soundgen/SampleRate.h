#pragma once

namespace soundgen {

// Every clip is rendered and written at this rate, mono.
inline constexpr int kSampleRate = 44100;

}  // namespace soundgen
