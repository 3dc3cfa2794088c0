// What only the Linux layer can show of its files: a full disk, and locks of other processes.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/platform.h"
#include "posix/posix_file_streams.h"
#include "tests/support/temporary_folder.h"

namespace {

TEST(PosixFiles, WriteToAFullDiskTellsDiskFull) {
    const int descriptor = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    platform::posix::PosixOutputFile file(descriptor);
    EXPECT_FALSE(file.write("x", 1));
    EXPECT_EQ(file.status().kind, platform::ErrorKind::diskFull) << file.status().why;
    EXPECT_EQ(file.syncToDisk().kind, platform::ErrorKind::diskFull);
}

// A run that is killed while it holds the lock leaves the lock file behind but not the lock.
TEST(PosixFiles, LockOfAnotherProcessHoldsUntilItIsKilled) {
    testsupport::CurrentTemporaryFolder folder;
    platform::FileSystem& files = platform::realPlatform().files;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        const platform::LockAttempt held = files.lockExclusively("run.lock");
        const char taken = held.lock != nullptr ? 'y' : 'n';
        if (::write(ready[1], &taken, 1) != 1) {
            ::_exit(1);
        }
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    char taken = 0;
    EXPECT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(taken, 'y');

    const platform::LockAttempt whileHeld = files.lockExclusively("run.lock");
    EXPECT_EQ(whileHeld.lock, nullptr);
    EXPECT_TRUE(whileHeld.heldElsewhere);

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(std::filesystem::exists("run.lock"));
    const platform::LockAttempt afterKill = files.lockExclusively("run.lock");
    EXPECT_NE(afterKill.lock, nullptr) << afterKill.failure.why;
}

}  // namespace
