/*
 * Checks that a directory lock keeps other processes out for as long as its holder lives, with a
 * forked child as the holder.
 */
#include "engine/storage/DirectoryLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/ScratchDirectory.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(DirectoryLock, GivesUpAfterItsWaitWhileAnotherProcessHoldsIt) {
    test_support::ScratchDirectory dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // The child leaves through _exit, which skips this object's destructor, so it is the end
        // of the process that releases the lock.
        const DirectoryLock lock(dir.Path(), 0ms);
        const char held = lock.Held() ? 'y' : 'n';
        (void)::write(ready[1], &held, 1);
        ::usleep(400 * 1000);
        ::_exit(0);
    }
    char held = 0;
    // Blocks until the child has tried to take the lock, so the attempt below cannot come first.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    {
        // The 50 ms wait ends well within the child's 400 ms hold, so this attempt has to time
        // out.
        const DirectoryLock waiting(dir.Path(), 50ms);
        EXPECT_FALSE(waiting.Held());
        EXPECT_EQ(waiting.Error(), EWOULDBLOCK);
    }
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    const DirectoryLock afterwards(dir.Path(), 0ms);
    EXPECT_TRUE(afterwards.Held()) << "the lock goes with the process that held it";
    EXPECT_EQ(dir.Entries(), std::set<std::string>{}) << "locking leaves no file behind";

    const DirectoryLock missing(dir.Path() / "none", 0ms);
    EXPECT_FALSE(missing.Held());
    EXPECT_EQ(missing.Error(), ENOENT);
}

}  // namespace
}  // namespace engine
