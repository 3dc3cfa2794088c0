// What only the Linux layer can show of its files: a full disk, and locks of other processes.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/platform.h"
#include "posix/errno_status.h"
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

// The kind chooses the advice the player reads: each must be one that can help.
TEST(PosixFiles, EachSystemErrorGetsTheKindWhoseAdviceHelps) {
    struct Row {
        int errorNumber;
        platform::ErrorKind kind;
    };
    const Row rows[] = {
        // A drive mounted read-only has no attribute to clear, and no right would help.
        {EROFS, platform::ErrorKind::other},
        {EACCES, platform::ErrorKind::accessDenied},
        {EISDIR, platform::ErrorKind::folder},
        {ENOSPC, platform::ErrorKind::diskFull},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(platform::posix::failureFor(row.errorNumber).kind, row.kind)
            << platform::posix::reasonFor(row.errorNumber);
    }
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

// A flush handed to the worker that fails is the failure of the file's sync, as an own one is.
TEST(PosixFiles, AFlushThatFailsOnTheWorkerFailsTheSync) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);  // takes writes, refuses fsync
    platform::posix::PosixOutputFile file(ends[1]);
    ASSERT_TRUE(file.write("x", 1));
    file.startSyncToDisk();
    EXPECT_FALSE(file.syncToDisk());
    EXPECT_FALSE(file.close());
    ::close(ends[0]);
}

// A child made by fork() has none of its parent's threads: a flush its parent had handed to the
// worker, and any it starts itself, still end (a hang ends the child by the alarm).
TEST(PosixFiles, AChildMadeByForkFinishesItsFlushesWithoutItsParentsWorker) {
    testsupport::CurrentTemporaryFolder folder;
    platform::FileSystem& files = platform::realPlatform().files;
    platform::Status failure;
    std::unique_ptr<platform::OutputFile> parents = files.openForWriting("parent.bin", &failure);
    ASSERT_NE(parents, nullptr) << failure.why;
    ASSERT_TRUE(parents->write("parent", 6));
    parents->startSyncToDisk();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(10);
        std::unique_ptr<platform::OutputFile> own = files.openForWriting("child.bin", nullptr);
        const bool written = own != nullptr && own->write("child", 5);
        if (own != nullptr) {
            own->startSyncToDisk();
        }
        const bool synced = written && parents->syncToDisk() && own->syncToDisk() && own->close();
        ::_exit(synced ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    EXPECT_TRUE(parents->syncToDisk());
    EXPECT_TRUE(parents->close());
}
