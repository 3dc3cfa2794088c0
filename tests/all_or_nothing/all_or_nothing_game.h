#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "running_program.h"
#include "testing/child_process.h"
#include "tests/support/file_contents.h"
#include "tests/support/no_byte_lost.h"
#include "tests/support/program_runs.h"
#include "tests/support/temporary_folder.h"

// What the all-or-nothing tests share: a generated game folder with the real installer and the
// uninstaller's stand-in in it, runs started without waiting so that a test can act while they
// go on, and the check that the folder is as before or as a complete run leaves it.
namespace allornothing {

using testsupport::Snapshot;

// Where in a run a test acts: as soon as its record is there, half-way, near its end.
enum class Moment { atStart, inTheMiddle, nearTheEnd };
const char* momentName(Moment moment);

// A point in a run, as the folder tells it: the run record is there, and at least `newPaths`
// files and folders the folder did not have at the start (the backups made so far, mostly).
// The record itself tells no progress: it lists the whole plan at once.
struct RunPoint {
    std::size_t newPaths = 0;
};

class Game {
  public:
    // A fresh game in a temporary folder, or in `folder` (on a disk of its own).
    Game();
    explicit Game(const std::string& folder);

    std::string path(const std::string& relative = "") const;
    Snapshot snapshot() const;
    bool patched() const;
    bool recordLeft() const;

    // Runs the installer to its end, standard input at its end.
    platform::ChildResult run(const std::vector<std::string>& arguments = {}) const;
    // Starts it and returns at once; "/uninstall" when `uninstall`.
    std::unique_ptr<RunningProgram> start(bool uninstall, bool keepInputOpen = false);
    // Waits while `program` (the last one started) runs until it reaches `point`, and leaves it
    // held still there (RunningProgram::resume lets it go on); false when it ended first.
    bool waitUntil(const RunPoint& point, RunningProgram& program) const;
    // Paths in the folder now that it did not have when the last run started.
    std::size_t newPaths() const;

  private:
    testsupport::TemporaryFolder scratch_;  // outputs of the runs, never on the game's disk
    std::string folder_;
    std::set<std::string> pathsAtStart_;
    int runs_ = 0;
};

// The point of an install or an uninstall at `moment`.
RunPoint pointAt(Moment moment);

// The game as generated, and after a clean install; both with the installer and the stand-in.
const Snapshot& pristine();
const Snapshot& installed();

// The folder after a run that ended in any way (`died`: killed, its lock file may stay): after
// one more start where the run left its record, it must be `before` or the complete result; and
// from there one more start, and "/uninstall" if patched, must give back the pristine game.
void expectKeptThePromise(Game& game, const Snapshot& before, bool uninstall, bool died);

}  // namespace allornothing
