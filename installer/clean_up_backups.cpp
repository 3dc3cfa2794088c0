#include <string>

#include "installer/file_names.h"
#include "installer/read_only_files.h"
#include "installer/steps.h"
#include "texts/catalogue.h"

namespace installer {
namespace {

bool inBackupFolder(const std::string& path) {
    const std::string folder = std::string(names::kBackupFolder) + "\\";
    return path.compare(0, folder.size(), folder) == 0;
}

}  // namespace

std::optional<Problem> cleanUpBackups(InstallerContext& context, const RecordedRun& run) {
    platform::Processes& processes = context.platform.processes;
    // Told whatever ends the clean-up: the backup that could have given it back is gone or
    // writable by then.
    std::vector<Problem> attributesNotGivenBack;
    // Before the interpreter's "del": a read-only backup would make it say "Access is denied.",
    // and one held for a moment by a virus scanner, that it is in use.
    for (const PlannedBackup& backup : run.backups) {
        if (std::optional<Problem> lost = handBackReadOnly(context.files(), backup)) {
            attributesNotGivenBack.push_back(*lost);
        }
        // Still held once the bound has passed: a deletion now would only wait for it again.
        // The record stays, and the next start finishes the clean-up.
        if (const platform::Status held = context.files().waitWhileHeld(backup.backup); !held) {
            warnOfAttributesNotGivenBack(context, attributesNotGivenBack);
            return Problem{backup.backup, texts::say(texts::Text::couldNotBeDeleted), held};
        }
    }
    if (run.backupFolderIsOurs) {
        processes.runCommand("del database\\bak\\*.* /Q /F");
        processes.runCommand("rmdir database\\bak\\");
    } else {
        // The folder was there before this run, with whatever the player keeps in it: only our
        // own backups go, and the folder stays.
        for (const PlannedBackup& backup : run.backups) {
            // A look that fails skips the interpreter's "del"; the direct deletion below then
            // meets the backup, and stops on a look that fails again.
            if (inBackupFolder(backup.backup) &&
                context.files().lookAt(backup.backup).entry == platform::Entry::file) {
                processes.runCommand("del " + backup.backup);
            }
        }
    }
    // The backups beside their live files, outside the backup folder.
    for (const PlannedBackup& backup : run.backups) {
        if (!inBackupFolder(backup.backup)) {
            processes.runCommand("del " + backup.backup);
        }
    }
    // The interpreter's outcome is not told apart from its messages: what is still there (a
    // read-only backup of a read-only game file, say) is deleted directly.
    std::optional<Problem> stopped =
        deleteLeftoverBackups(context.files(), run, attributesNotGivenBack);
    warnOfAttributesNotGivenBack(context, attributesNotGivenBack);
    return stopped;
}

}  // namespace installer
