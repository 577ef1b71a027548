#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

#include "server/SlowClientGuard.h"

namespace {

std::ptrdiff_t OpenDescriptors() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
}

}  // namespace

// The guard looks at the process's descriptors several times a second for as
// long as the server runs: each look gives back what it opened, or a server
// would run out of descriptors (and memory) within minutes.
TEST(SlowClientGuard, WatchingHoldsNothingOpen) {
    const std::ptrdiff_t before = OpenDescriptors();
    {
        SlowClientGuard guard(std::chrono::seconds(10), std::chrono::seconds(5), 64);
        guard.Start(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        EXPECT_EQ(OpenDescriptors(), before) << "the guard's looks left descriptors open";
    }
    EXPECT_EQ(OpenDescriptors(), before);
}
