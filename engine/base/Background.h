#pragma once
#include <chrono>
#include <future>
#include <utility>

namespace engine {

// Work handed off the main thread: run on a thread of its own where the
// platform has threads; where it has none (a browser page without
// cross-origin isolation), run on the main thread when its result is first
// asked for.
template <class Work>
auto RunInBackground(Work&& work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return std::async(std::launch::deferred, std::forward<Work>(work));
#else
    return std::async(std::launch::async, std::forward<Work>(work));
#endif
}

// Whether asking for the result now would not wait for another thread:
// the work is done, or it runs only when asked.
template <class Future>
bool ResultAtHand(const Future& future) {
    return future.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

// Whether this build has threads to hand work to.
constexpr bool kHasThreads =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    false;
#else
    true;
#endif

}  // namespace engine
