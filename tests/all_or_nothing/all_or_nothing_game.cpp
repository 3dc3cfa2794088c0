#include "all_or_nothing_game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "installer/file_names.h"
#include "runrecord/exit_status.h"
#include "runrecord/file_names.h"
#include "samplegame/sample_game.h"

namespace allornothing {
namespace {

namespace fs = std::filesystem;

// Small enough for Wine, large enough that a run lasts while a test acts on it.
samplegame::Options gameOptions() {
    samplegame::Options options;
    options.seed = 11;
    options.artArchiveBytes = 128 * 1024;
    return options;
}

std::uintmax_t recordSize(const std::string& record) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(record, error);
    return error ? 0 : size;
}

void pauseBriefly() {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// The most bytes the run record reached in a clean run, as often as it could be looked at.
std::uintmax_t measureRecordPeak(bool uninstall) {
    Game game;
    if (uninstall) {
        EXPECT_EQ(game.run().exitCode, runrecord::kCompleted);
    }
    const std::string record = game.path(runrecord::names::kInstallerRecord);
    std::unique_ptr<RunningProgram> program = game.start(uninstall);
    std::uintmax_t peak = 0;
    while (program->running()) {
        peak = std::max(peak, recordSize(record));
        pauseBriefly();
    }
    EXPECT_EQ(program->wait(), runrecord::kCompleted) << program->errors();
    return peak;
}

std::uintmax_t recordPeak(bool uninstall) {
    static const std::uintmax_t installPeak = measureRecordPeak(false);
    static const std::uintmax_t uninstallPeak = measureRecordPeak(true);
    return uninstall ? uninstallPeak : installPeak;
}

std::string shortDifferences(const Snapshot& expected, const Snapshot& seen) {
    const std::string text = samplegame::describeDifferences(expected, seen);
    return text.size() > 600 ? text.substr(0, 600) + "..." : text;
}

}  // namespace

const char* momentName(Moment moment) {
    switch (moment) {
        case Moment::atStart:
            return "AtStart";
        case Moment::inTheMiddle:
            return "InTheMiddle";
        case Moment::nearTheEnd:
            return "NearTheEnd";
    }
    return "";
}

Game::Game() : Game(std::string()) {}

Game::Game(const std::string& folder) : folder_(folder.empty() ? scratch_.file("game") : folder) {
    samplegame::generateGameFolder(folder_, gameOptions());
    testsupport::copyProgramInto(folder_, "pellox_06.exe");
    // "/uninstall" is taken only with the uninstaller beside the installer.
    testsupport::writeFile(path(installer::names::kUninstaller), "stand-in");
}

std::string Game::path(const std::string& relative) const {
    return relative.empty() ? folder_ : (fs::path(folder_) / relative).string();
}

Snapshot Game::snapshot() const {
    return samplegame::snapshotFolder(folder_);
}

bool Game::patched() const {
    return fs::exists(path(installer::names::kOwnMarker));
}

bool Game::recordLeft() const {
    return fs::exists(path(runrecord::names::kInstallerRecord));
}

platform::ChildResult Game::run(const std::vector<std::string>& arguments) const {
    return testsupport::runIn(folder_, "pellox_06.exe", arguments);
}

std::unique_ptr<RunningProgram> Game::start(bool uninstall, bool keepInputOpen) {
    const std::vector<std::string> arguments =
        uninstall ? std::vector<std::string>{installer::names::kUninstallArgument}
                  : std::vector<std::string>{};
    auto program = std::make_unique<RunningProgram>(path("pellox_06.exe"), arguments, folder_,
                                                    scratch_.file("run" + std::to_string(++runs_)),
                                                    keepInputOpen);
    EXPECT_TRUE(program->started());
    return program;
}

bool Game::waitForRecord(std::uintmax_t bytes, RunningProgram& program) const {
    const std::string record = path(runrecord::names::kInstallerRecord);
    while (program.running()) {
        if (recordSize(record) >= bytes) {
            return true;
        }
        pauseBriefly();
    }
    return false;
}

std::uintmax_t recordBytesAt(Moment moment, bool uninstall) {
    const std::uintmax_t peak = recordPeak(uninstall);
    EXPECT_GT(peak, 0u) << "a clean run showed no run record "
                        << runrecord::names::kInstallerRecord;
    switch (moment) {
        case Moment::atStart:
            return 1;
        case Moment::inTheMiddle:
            return std::max<std::uintmax_t>(peak / 2, 1);
        case Moment::nearTheEnd:
            return std::max<std::uintmax_t>(peak * 4 / 5, 1);
    }
    return 1;
}

const Snapshot& pristine() {
    static const Snapshot snapshot = Game().snapshot();
    return snapshot;
}

const Snapshot& installed() {
    static const Snapshot snapshot = [] {
        Game game;
        EXPECT_EQ(game.run().exitCode, runrecord::kCompleted);
        return game.snapshot();
    }();
    return snapshot;
}

void expectKeptThePromise(Game& game, const Snapshot& before, bool uninstall, bool died) {
    const Snapshot& complete = uninstall ? pristine() : installed();
    const bool recordLeft = game.recordLeft();
    if (recordLeft) {
        const platform::ChildResult next = game.run();
        EXPECT_EQ(next.exitCode, runrecord::kRecovered) << next.standardError;
        EXPECT_FALSE(game.recordLeft());
    }
    Snapshot after = game.snapshot();
    if (died && !recordLeft) {
        after.erase(runrecord::names::kInstallerLock);  // taken and removed by the next start
    }
    EXPECT_TRUE(after == before || after == complete)
        << (recordLeft ? "after the next start, " : "") << "neither as before:\n"
        << shortDifferences(before, after) << "nor complete:\n"
        << shortDifferences(complete, after);

    const platform::ChildResult again = game.run();
    EXPECT_NE(again.exitCode, runrecord::kFailed) << again.standardError;
    if (game.patched()) {
        const platform::ChildResult uninstalled = game.run({installer::names::kUninstallArgument});
        EXPECT_EQ(uninstalled.exitCode, runrecord::kCompleted) << uninstalled.standardError;
    }
    EXPECT_EQ(shortDifferences(pristine(), game.snapshot()), "")
        << "one more start, and \"/uninstall\" if patched, do not give back the game";
}

}  // namespace allornothing
