#pragma once

#include <optional>
#include <string>
#include <vector>

#include "installer/run_plan.h"
#include "platform/file_system.h"

namespace installer {

enum class RunMode { install, uninstall };

// What the run record of an installer run tells: enough to undo the run, or to finish it.
struct RecordedRun {
    RunMode mode = RunMode::install;
    bool markerWasPresent = false;    // the own marker, before the run
    bool backupFolderIsOurs = false;  // "database\bak" did not exist before the run
    std::vector<PlannedBackup> backups;
    bool planWritten = false;   // the record was written whole: files may have changed after it
    bool workComplete = false;  // every live file was written and is on the disk
};

// The record's lines: the plan, written before the run changes anything, and the line that
// follows once its work is complete.
std::vector<std::string> planLines(const RecordedRun& run);
extern const char* const kWorkCompleteLine;
// Reads the lines back; false when they are not a record of ours.
bool parseRecordLines(const std::vector<std::string>& lines, RecordedRun& run);

// Where putting things right stopped: the file, what could not be done, and why.
struct Problem {
    std::string subject;
    std::string what;
    platform::Status why;
};

// Puts the folder back as it was before the run: newest backup first, each put back under its
// own name (the live file written from it removed first), the backup folder removed if the run
// made it, the own marker as it was. Every part looks at the folder before it acts, so an undo
// that was itself interrupted can simply be run again.
std::optional<Problem> undoRun(platform::FileSystem& files, const RecordedRun& run);

// After a complete run: deletes every backup still there (a read-only one too: a backup is the
// run's own file) and the backup folder if the run made it.
std::optional<Problem> deleteLeftoverBackups(platform::FileSystem& files, const RecordedRun& run);

}  // namespace installer
