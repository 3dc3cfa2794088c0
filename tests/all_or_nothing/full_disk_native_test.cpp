// A real full disk, natively: the game on a small memory disk of its own, filled by the test
// while an install or an uninstall goes on. The run fails, is undone (or finished by the next
// start once there is space again), and the game comes back whole. On a disk too small from the
// start, the run refuses before it changes anything.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "all_or_nothing_game.h"
#include "exitstatus/exit_status.h"

namespace allornothing {
namespace {

namespace fs = std::filesystem;

// A memory disk of `bytes` mounted on a temporary folder (this needs root), removed at the end.
class SmallDisk {
  public:
    explicit SmallDisk(std::uint64_t bytes) {
        const std::string options = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", mountPoint_.path().c_str(), "tmpfs", 0, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            why_ = std::strerror(errno);
        }
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount2(mountPoint_.path().c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    std::string file(const std::string& name) const { return mountPoint_.file(name); }

    // One file takes every byte left: reserved at once, then the last pieces written.
    void fill() const {
        const int filler = ::open(file("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(filler, 0) << std::strerror(errno);
        struct statvfs disk {};
        if (::fstatvfs(filler, &disk) == 0) {
            const off_t free = static_cast<off_t>(disk.f_bavail * disk.f_frsize);
            if (::posix_fallocate(filler, 0, free) == 0) {
                ::lseek(filler, free, SEEK_SET);
            }
        }
        const std::vector<char> block(1 << 16, 'f');
        for (std::size_t size = block.size(); size > 0; size /= 16) {
            while (::write(filler, block.data(), size) == static_cast<ssize_t>(size)) {
            }
        }
        ::close(filler);
    }
    void makeRoom() const { fs::remove(file("filler")); }

  private:
    testsupport::TemporaryFolder mountPoint_;
    bool mounted_ = false;
    std::string why_;
};

std::uint64_t bytesOf(const Snapshot& folder) {
    std::uint64_t total = 0;
    for (const auto& [path, content] : folder) {
        total += content.size() + 4096;  // the memory disk gives each file whole pages
    }
    return total;
}

std::vector<std::string> argumentsFor(bool uninstall) {
    return uninstall ? std::vector<std::string>{"/uninstall"} : std::vector<std::string>{};
}

struct FullDiskCase {
    bool uninstall;
    Moment moment;
};

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDisk, DuringARunLeavesTheFolderBeforeOrComplete) {
    const FullDiskCase c = GetParam();
    // Room for the game, a complete set of backups beside it, and more.
    const SmallDisk disk(3 * bytesOf(installed()));
    if (!disk.mounted()) {
        GTEST_SKIP() << "cannot mount a memory disk here: " << disk.why();
    }
    Game game(disk.file("game"));
    if (c.uninstall) {
        ASSERT_EQ(game.run().exitCode, 0);
    }
    const Snapshot before = game.snapshot();

    const RunPoint point = pointAt(c.moment);
    std::unique_ptr<RunningProgram> program = game.start(c.uninstall);
    ASSERT_TRUE(game.waitUntil(point, *program))
        << "the run ended before the moment to fill the disk came";
    // Held still meanwhile: the run goes on only on a full disk.
    disk.fill();
    program->resume();
    const int status = program->wait();
    if (c.moment == Moment::atStart) {
        // Full with all of its writes still to come, the run must have met the full disk: it
        // fails and is undone, or refuses when its own record could not yet be put on the disk.
        EXPECT_TRUE(status == exitstatus::kFailed || status == exitstatus::kRefused) << status;
    }
    // Later, on a loaded machine, it was seen to complete: then only the promise is tested.
    if (status == exitstatus::kCompleted || status == exitstatus::kCompletedWithWarnings) {
        std::printf("note: the run completed though the disk was full\n");
    } else {
        EXPECT_NE(program->errors(), "");
    }

    disk.makeRoom();
    expectKeptThePromise(game, before, c.uninstall, false);
}

INSTANTIATE_TEST_SUITE_P(AllOrNothing, FullDisk,
                         ::testing::Values(FullDiskCase{false, Moment::atStart},
                                           FullDiskCase{false, Moment::inTheMiddle},
                                           FullDiskCase{false, Moment::nearTheEnd},
                                           FullDiskCase{true, Moment::atStart},
                                           FullDiskCase{true, Moment::inTheMiddle},
                                           FullDiskCase{true, Moment::nearTheEnd}),
                         [](const auto& test) {
                             return std::string(test.param.uninstall ? "Uninstall" : "Install") +
                                    momentName(test.param.moment);
                         });

class FullDiskUpFront : public ::testing::TestWithParam<bool> {};

// The game fits, a full set of backups beside it does not: refused, nothing changed.
TEST_P(FullDiskUpFront, RefusesBeforeAnyChange) {
    const bool uninstall = GetParam();
    const SmallDisk disk(bytesOf(installed()) * 5 / 4);
    if (!disk.mounted()) {
        GTEST_SKIP() << "cannot mount a memory disk here: " << disk.why();
    }
    Game game(disk.file("game"));
    if (uninstall) {
        // Installed elsewhere and copied in: the install itself would not fit either.
        for (const auto& [path, content] : installed()) {
            if (path.back() == '/') {
                fs::create_directories(game.path(path));
            } else {
                testsupport::writeFile(game.path(path), content);
            }
        }
    }
    const Snapshot before = game.snapshot();

    const platform::ChildResult run = game.run(argumentsFor(uninstall));
    EXPECT_EQ(run.exitCode, exitstatus::kRefused) << run.standardOutput << run.standardError;
    EXPECT_TRUE(game.snapshot() == before) << "the folder changed";
}

INSTANTIATE_TEST_SUITE_P(AllOrNothing, FullDiskUpFront, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Uninstall" : "Install"; });

}  // namespace
}  // namespace allornothing
