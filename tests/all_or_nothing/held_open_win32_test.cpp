// Game files held open without sharing by another program (the game itself, a virus scanner),
// under Windows rules: taken while an install or an uninstall goes on, they make it fail part-way,
// and the run is undone (or finished by the next start once they are free); held from before the
// start, the run changes nothing. Either way the game comes back whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "all_or_nothing_game.h"
#include "disturbed_run.h"
#include "exitstatus/exit_status.h"
#include "filenames/shared_names.h"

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
            if (it->is_regular_file(error) && name != filenames::kInstallerRecord &&
                name != filenames::kInstallerLock && name != "pellox_06.exe") {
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

class HoldFilesOpen : public Disturbance {
  public:
    const char* act() const override { return "hold the files"; }
    void disturb(Game& game, RunningProgram& run) override {
        // Held still meanwhile: the run goes on only with the files taken.
        EXPECT_GT(held_.holdEveryGameFile(game), 0u);
        run.resume();
    }
    void expectTheEnd(const Game&, const RunningProgram& run, int status,
                      Moment moment) const override {
        if (moment == Moment::inTheMiddle) {
            // With half of its backups still to make, the run must have met a held file.
            EXPECT_EQ(status, exitstatus::kFailed) << run.errors();
        }
        if (status != exitstatus::kCompleted) {
            EXPECT_NE(run.errors(), "");
        }
    }
    void lift() override { held_.release(); }

  private:
    HeldFiles held_;
};

std::unique_ptr<Disturbance> holdTheFilesOpen() {
    return std::make_unique<HoldFilesOpen>();
}

INSTANTIATE_TEST_SUITE_P(HeldOpen, DisturbedRun,
                         ::testing::ValuesIn(everyRunWith(holdTheFilesOpen)), disturbedRunName);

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
