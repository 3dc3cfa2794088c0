#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "installer/run_plan.h"
#include "journal/journal.h"
#include "platform/file_system.h"

namespace installer {

enum class RunMode { install, uninstall };

// What the run record of an installer run tells: enough to undo the run, or to finish it.
struct RecordedRun {
    RunMode mode = RunMode::install;
    bool markerWasPresent = false;    // the own marker, before the run
    bool backupFolderIsOurs = false;  // "database\bak" did not exist before the run
    std::vector<PlannedBackup> backups;
    bool planWritten = false;   // the plan is on the disk: files may have changed after it
    bool workComplete = false;  // every live file was written and is on the disk
};

// The journal of a run: its plan, written before the run changes anything, then the mark
// `journal::kCommitted` once its work is complete.
journal::Journal planJournal(const RecordedRun& run);

// What a journal found in the folder tells, checked as any input from outside: the installer's
// plan is fixed, so every line must be one it writes, the backups its plan line for line. False
// (and `why` says what is wrong) when it is not a journal of this installer.
bool readRecordedRun(const journal::Journal& found, RecordedRun& run, std::string& why);

// Where putting things right stopped: the file, what could not be done, and why.
struct Problem {
    std::string subject;
    std::string what;
    platform::Status why;
};

// The folders whose names the plan's steps change: the live files', their backups', the game
// folder's.
std::set<std::string> foldersOfThePlan(const std::vector<PlannedBackup>& backups);

// Puts the folder back as it was before the run: newest backup first, each put back under its
// own name (the live file written from it removed first), the backup folder removed if the run
// made it, the own marker as it was, and puts the folders' names on the disk. Every part looks at
// the folder before it acts, so an undo that was itself interrupted can simply be run again.
std::optional<Problem> undoRun(platform::FileSystem& files, const RecordedRun& run);

// After a complete run: deletes every backup still there (a read-only one too: a backup is the
// run's own file) and the backup folder if the run made it, and puts the folders' names on the
// disk. A game file that could not take back
// its backup's read-only attribute is added to `attributesNotGivenBack`.
std::optional<Problem> deleteLeftoverBackups(platform::FileSystem& files, const RecordedRun& run,
                                             std::vector<Problem>& attributesNotGivenBack);

}  // namespace installer
