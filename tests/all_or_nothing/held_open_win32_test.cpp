// Game files held open without sharing by another program (the game itself, a virus scanner),
// under Windows rules: taken while an install or an uninstall goes on, they make it fail part-way,
// and the run is undone (or finished by the next start once they are free); held from before the
// start, the run changes nothing. Either way the game comes back whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "all_or_nothing_game.h"
#include "exitstatus/exit_status.h"
#include "journal/file_names.h"

namespace allornothing {
namespace {

namespace fs = std::filesystem;

// Opens files with no sharing at all, for as long as it lives.
class HeldFiles {
  public:
    HeldFiles() = default;
    ~HeldFiles() { release(); }
    HeldFiles(const HeldFiles&) = delete;
    HeldFiles& operator=(const HeldFiles&) = delete;

    // False when another program (the run itself) has the file open at this moment.
    bool hold(const std::string& path) {
        const HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            return false;
        }
        handles_.push_back(handle);
        return true;
    }
    // Every game file, as the game holds them while it runs; the run's own files are left.
    std::size_t holdEveryGameFile(const Game& game) {
        std::size_t held = 0;
        std::error_code error;
        for (fs::recursive_directory_iterator it(game.path(), error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (it->is_regular_file(error) && name != journal::names::kInstallerRecord &&
                name != journal::names::kInstallerLock && name != "pellox_06.exe") {
                held += hold(it->path().string()) ? 1 : 0;
            }
        }
        return held;
    }
    void release() {
        for (HANDLE handle : handles_) {
            CloseHandle(handle);
        }
        handles_.clear();
    }

  private:
    std::vector<HANDLE> handles_;
};

struct HeldCase {
    bool uninstall;
    Moment moment;
};

class HeldOpen : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldOpen, DuringARunLeavesTheFolderBeforeOrComplete) {
    const HeldCase c = GetParam();
    Game game;
    if (c.uninstall) {
        ASSERT_EQ(game.run().exitCode, 0);
    }
    const Snapshot before = game.snapshot();

    const RunPoint point = pointAt(c.moment);
    std::unique_ptr<RunningProgram> program = game.start(c.uninstall);
    ASSERT_TRUE(game.waitUntil(point, *program))
        << "the run ended before the moment to hold the files came";
    // Held still meanwhile: the run goes on only with the files taken.
    HeldFiles held;
    EXPECT_GT(held.holdEveryGameFile(game), 0u);
    program->resume();
    const int status = program->wait();
    if (c.moment == Moment::inTheMiddle) {
        // With half of its backups still to make, the run must have met a held file.
        EXPECT_EQ(status, exitstatus::kFailed) << program->errors();
    }
    if (status != exitstatus::kCompleted) {
        EXPECT_NE(program->errors(), "");
    }

    held.release();
    expectKeptThePromise(game, before, c.uninstall, false);
}

INSTANTIATE_TEST_SUITE_P(
    AllOrNothing, HeldOpen,
    ::testing::Values(HeldCase{false, Moment::atStart}, HeldCase{false, Moment::inTheMiddle},
                      HeldCase{false, Moment::nearTheEnd}, HeldCase{true, Moment::atStart},
                      HeldCase{true, Moment::inTheMiddle}, HeldCase{true, Moment::nearTheEnd}),
    [](const auto& test) {
        return std::string(test.param.uninstall ? "Uninstall" : "Install") +
               momentName(test.param.moment);
    });

// The game holds its first archive from before the start: nothing changes, the player is told
// which file, and once it is free one more start installs.
TEST(HeldOpenFromTheStart, ChangesNothingAndTheNextStartInstalls) {
    Game game;
    const Snapshot before = game.snapshot();
    HeldFiles held;
    ASSERT_TRUE(held.hold(game.path("art_01.big")));

    const platform::ChildResult run = game.run();
    EXPECT_TRUE(run.exitCode == exitstatus::kFailed || run.exitCode == exitstatus::kRefused)
        << run.exitCode;
    EXPECT_NE((run.standardOutput + run.standardError).find("art_01.big"), std::string::npos)
        << run.standardOutput << run.standardError;
    held.release();
    EXPECT_TRUE(game.snapshot() == before) << "the folder changed";
    EXPECT_EQ(game.run().exitCode, exitstatus::kCompleted);
    EXPECT_TRUE(game.snapshot() == installed());
}

}  // namespace
}  // namespace allornothing
