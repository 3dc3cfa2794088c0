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
#include <memory>
#include <string>
#include <vector>

#include "all_or_nothing_game.h"
#include "disturbed_run.h"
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

class FillTheDisk : public Disturbance {
  public:
    const char* act() const override { return "fill the disk"; }
    std::string unavailable() const override {
        return disk_.mounted() ? "" : "cannot mount a memory disk here: " + disk_.why();
    }
    std::string gameFolder() const override { return disk_.file("game"); }
    void disturb(Game&, RunningProgram& run) override {
        // Held still meanwhile: the run goes on only on a full disk.
        disk_.fill();
        run.resume();
    }
    void expectTheEnd(const Game&, const RunningProgram& run, int status,
                      Moment moment) const override {
        if (moment == Moment::atStart) {
            // Full with all of its writes still to come, the run must have met the full disk: it
            // fails and is undone, or refuses when its own record could not yet be put on the
            // disk.
            EXPECT_TRUE(status == exitstatus::kFailed || status == exitstatus::kRefused) << status;
        }
        // Later, on a loaded machine, it was seen to complete: then only the promise is tested.
        if (status == exitstatus::kCompleted || status == exitstatus::kCompletedWithWarnings) {
            std::printf("note: the run completed though the disk was full\n");
        } else {
            EXPECT_NE(run.errors(), "");
        }
    }
    void lift() override { disk_.makeRoom(); }

  private:
    // Room for the game, a complete set of backups beside it, and more.
    const SmallDisk disk_{3 * bytesOf(installed())};
};

std::unique_ptr<Disturbance> fillTheDisk() {
    return std::make_unique<FillTheDisk>();
}

INSTANTIATE_TEST_SUITE_P(FullDisk, DisturbedRun, ::testing::ValuesIn(everyRunWith(fillTheDisk)),
                         disturbedRunName);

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
