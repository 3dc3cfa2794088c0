#include "all_or_nothing_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "exitstatus/exit_status.h"
#include "filenames/shared_names.h"
#include "installer/file_names.h"
#include "installer/run_plan.h"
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

// Every path under `folder`, relative, '/' separated; entries that vanish meanwhile are skipped.
std::set<std::string> pathsUnder(const std::string& folder) {
    std::set<std::string> paths;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        paths.insert(it->path().lexically_relative(folder).generic_string());
    }
    return paths;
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
    testsupport::writeFile(path(filenames::kUninstaller), "stand-in");
}

std::string Game::path(const std::string& relative) const {
    return relative.empty() ? folder_ : (fs::path(folder_) / relative).string();
}

Snapshot Game::snapshot() const {
    return samplegame::snapshotFolder(folder_);
}

bool Game::patched() const {
    return fs::exists(path(filenames::kOwnMarker));
}

bool Game::recordLeft() const {
    return fs::exists(path(filenames::kInstallerRecord));
}

platform::ChildResult Game::run(const std::vector<std::string>& arguments) const {
    return testsupport::runIn(folder_, "pellox_06.exe", arguments);
}

std::unique_ptr<RunningProgram> Game::start(bool uninstall, bool keepInputOpen) {
    pathsAtStart_ = pathsUnder(folder_);
    const std::vector<std::string> arguments =
        uninstall ? std::vector<std::string>{installer::names::kUninstallArgument}
                  : std::vector<std::string>{};
    auto program = std::make_unique<RunningProgram>(path("pellox_06.exe"), arguments, folder_,
                                                    scratch_.file("run" + std::to_string(++runs_)),
                                                    keepInputOpen);
    EXPECT_TRUE(program->started());
    return program;
}

std::size_t Game::newPaths() const {
    std::size_t count = 0;
    for (const std::string& seen : pathsUnder(folder_)) {
        count += pathsAtStart_.count(seen) == 0 ? 1 : 0;
    }
    return count;
}

bool Game::waitUntil(const RunPoint& point, RunningProgram& program) const {
    // Looked at while the run is held still, and let go on for a moment at a time, so that a run
    // that passes its moment quickly is not missed on a busy machine. A moment lasts at most as
    // long as the look took (long under Wine), so the run keeps at least half of its speed; and
    // it shrinks as the point nears, by the pace of the last moment, so that a run that makes
    // many backups in one moment (a fast sweep) stops close to the point, not past its end.
    using Clock = std::chrono::steady_clock;
    const Clock::duration shortest = std::chrono::microseconds(50);
    Clock::duration lastMoment = Clock::duration::zero();
    std::size_t lastSeen = 0;
    while (program.running()) {
        program.suspend();
        const Clock::time_point lookStart = Clock::now();
        const bool record = recordLeft();
        const std::size_t seen = record ? newPaths() : 0;
        if (record && seen >= point.newPaths) {
            return true;
        }
        const Clock::duration looked = std::max(Clock::now() - lookStart, shortest);
        Clock::duration moment = looked;
        if (lastMoment > Clock::duration::zero()) {
            // Half the time the last pace needs to reach the point; twice the last moment where
            // it made no progress.
            const auto toGo = static_cast<Clock::rep>(point.newPaths - seen);
            const auto lastGain = static_cast<Clock::rep>(seen > lastSeen ? seen - lastSeen : 0);
            const Clock::duration paced =
                lastGain > 0 ? lastMoment * toGo / (2 * lastGain) : lastMoment * 2;
            moment = std::clamp<Clock::duration>(paced, shortest, looked);
        }
        lastSeen = seen;
        lastMoment = moment;
        program.resume();
        std::this_thread::sleep_for(moment);
    }
    return false;
}

RunPoint pointAt(Moment moment) {
    // A run sets aside each planned file in turn, so the backups made so far tell how far it is;
    // an uninstall sets aside as many as an install.
    const std::size_t backups = installer::plannedBackups().size();
    switch (moment) {
        case Moment::atStart:
            return RunPoint{0};
        case Moment::inTheMiddle:
            return RunPoint{backups / 2};
        case Moment::nearTheEnd:
            return RunPoint{backups * 4 / 5};
    }
    return RunPoint{0};
}

const Snapshot& pristine() {
    static const Snapshot snapshot = Game().snapshot();
    return snapshot;
}

const Snapshot& installed() {
    static const Snapshot snapshot = [] {
        Game game;
        EXPECT_EQ(game.run().exitCode, exitstatus::kCompleted);
        return game.snapshot();
    }();
    return snapshot;
}

void expectKeptThePromise(Game& game, const Snapshot& before, bool uninstall, bool died) {
    const Snapshot& complete = uninstall ? pristine() : installed();
    const bool recordLeft = game.recordLeft();
    if (recordLeft) {
        const platform::ChildResult next = game.run();
        EXPECT_EQ(next.exitCode, exitstatus::kRecovered) << next.standardError;
        EXPECT_FALSE(game.recordLeft());
    }
    Snapshot after = game.snapshot();
    if (died && !recordLeft) {
        after.erase(filenames::kInstallerLock);  // taken and removed by the next start
    }
    EXPECT_TRUE(after == before || after == complete)
        << (recordLeft ? "after the next start, " : "") << "neither as before:\n"
        << shortDifferences(before, after) << "nor complete:\n"
        << shortDifferences(complete, after);

    const platform::ChildResult again = game.run();
    EXPECT_NE(again.exitCode, exitstatus::kFailed) << again.standardError;
    if (game.patched()) {
        const platform::ChildResult uninstalled = game.run({installer::names::kUninstallArgument});
        EXPECT_EQ(uninstalled.exitCode, exitstatus::kCompleted) << uninstalled.standardError;
    }
    EXPECT_EQ(shortDifferences(pristine(), game.snapshot()), "")
        << "one more start, and \"/uninstall\" if patched, do not give back the game";
}

}  // namespace allornothing
