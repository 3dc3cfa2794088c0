/*
 * Deals with the journal an earlier run left behind, before anything new is done.
 * examineEarlierRun() judges the journal, and recoverEarlierRun() acts on that finding: it
 * refuses, deletes leftover backups or undoes the run, and then removes the journal. The journal
 * goes last, so a recovery that stops halfway leaves it in place for the next start. Each way out
 * shows its message, waits for a key and returns an exit status.
 */
#include "installer/recovery.h"

#include "exitstatus/exit_status.h"
#include "filenames/shared_names.h"
#include "installer/failure_advice.h"
#include "installer/file_names.h"
#include "installer/read_only_files.h"
#include "installer/run_plan.h"
#include "installer/run_undo.h"
#include "journal/journal_file.h"
#include "texts/catalogue.h"
#include "texts/sentence.h"

namespace installer {
namespace {

// The pause keeps the console window open until the player has read the message.
int endRecovery(InstallerContext& context, int status) {
    context.platform.processes.runCommand(names::kPause);
    return status;
}

// Ends a recovery that could not go on. The advice names the installer whatever the mode of the
// recorded run, since it is the installer that recovers.
int stopWith(InstallerContext& context, const std::string& subject, const std::string& what,
             const platform::Status& why, const char* outcome) {
    context.tell(
        "", {subject, what, texts::reasonOf(why), outcome, adviceFor(why.kind, RunMode::install)},
        why.kind);
    context.outcome.folder = journal::InstallerOutcome::Folder::notYetBack;
    return endRecovery(context, exitstatus::kFailed);
}

// A journal no run of this installer wrote: nothing is changed, the journal stays.
int refuseJournal(InstallerContext& context, const std::string& what) {
    // Sets no folder state: for kRefused, leaveOutcomeForUninstaller() turns an unknown one into
    // "unchanged".
    context.tell(
        "", {filenames::kInstallerRecord, what, "", texts::say(texts::Text::journalLeftAsItIs), ""},
        platform::ErrorKind::other);
    return endRecovery(context, exitstatus::kRefused);
}

// A backup in the folder beside a journal cut short says the journal lost lines since it was
// complete; so does a backup that cannot be looked at: it may be there.
std::string backupOfTheRun(platform::FileSystem& files) {
    // The first backup found, or the first that cannot be looked at, settles the answer; an empty
    // string says that no planned backup is there.
    for (const PlannedBackup& backup : plannedBackups()) {
        const platform::Look look = files.lookAt(backup.backup);
        if (!look.status) {
            return texts::say(texts::Text::journalIncompleteBackupMayBeThere,
                              {{"file", backup.backup}, {"reason", texts::reasonOf(look.status)}});
        }
        if (look.entry != platform::Entry::nothing) {
            return texts::say(texts::Text::journalIncompleteBackupThere, {{"file", backup.backup}});
        }
    }
    return "";
}

}  // namespace

// Hands two checks to the examination, both answering with a reason or, when there is no
// objection, an empty string: whether the journal reads as a recorded run, and whether a backup
// shows that a journal cut short has lost lines.
journal::Examination examineEarlierRun(platform::FileSystem& files) {
    const journal::JournalChecks checks{
        [](const journal::Journal& found) {
            RecordedRun run;
            std::string why;
            return readRecordedRun(found, run, why)
                       ? ""
                       : texts::say(texts::Text::notAnInstallerJournal, {{"reason", why}});
        },
        backupOfTheRun};
    return journal::examineJournal(files, filenames::kInstallerRecord, checks);
}

// Expects the result of examineEarlierRun(). Findings that forbid a change return first, so the
// code after them may touch the folder.
int recoverEarlierRun(InstallerContext& context, const journal::Examination& found,
                      bool uninstallerWaits) {
    platform::FileSystem& files = context.files();
    const std::string record = filenames::kInstallerRecord;
    using Found = journal::Examination::Found;
    if (found.found == Found::unreadable) {
        context.tell("",
                     {record, texts::say(texts::Text::isThereButCannotBeRead),
                      texts::reasonOf(found.failure), texts::say(texts::Text::nothingChanged),
                      adviceFor(found.failure.kind, RunMode::install)},
                     found.failure.kind);
        context.outcome.folder = journal::InstallerOutcome::Folder::unchanged;
        return endRecovery(context, exitstatus::kFailed);
    }
    if (found.found == Found::refused) {
        return refuseJournal(context, found.reason);
    }
    RecordedRun run;
    std::string why;
    readRecordedRun(found.journal, run, why);  // checked by the examination
    // A journal of a run that changed nothing skips this block and is only removed.
    if (found.found == Found::ours) {
        std::vector<Problem> attributesNotGivenBack;
        const std::optional<Problem> stopped =
            run.workComplete ? deleteLeftoverBackups(files, run, attributesNotGivenBack)
                             : undoRun(files, run);
        // Given before the test for a stop, so that the warnings are not lost when a deletion
        // fails.
        warnOfAttributesNotGivenBack(context, attributesNotGivenBack);
        if (stopped) {
            return stopWith(context, stopped->subject, stopped->what, stopped->why,
                            run.workComplete ? texts::say(texts::Text::cleanUpStopped)
                                             : texts::say(texts::Text::undoStopped));
        }
    }
    const platform::Status removed = journal::removeJournal(files, record);
    if (!removed) {
        return stopWith(context, record, texts::say(texts::Text::couldNotBeDeleted), removed,
                        texts::say(texts::Text::gameFolderInOrder));
    }

    platform::Console& console = context.console();
    // Tested before `workComplete`, which says something about the files only for a run that
    // changed them.
    if (found.found == Found::changedNothing) {
        console.writeLine(texts::wrapped(texts::say(texts::Text::earlierRunChangedNothing)));
    } else if (run.workComplete) {
        console.writeLine(texts::wrapped(texts::say(texts::Text::earlierRunFinished)));
        console.writeLine(texts::say(run.mode == RunMode::install ? texts::Text::patchIsInstalled
                                                                  : texts::Text::patchIsRemoved));
    } else {
        console.writeLine(texts::wrapped(texts::say(texts::Text::earlierRunUndone)));
        texts::Text next = texts::Text::startInstallAgain;
        if (run.mode == RunMode::uninstall) {
            // An undone uninstall goes on by itself after the key if the uninstaller is waiting;
            // if not, the player has to start it again. An undone install always asks for a new
            // start.
            next = uninstallerWaits ? texts::Text::uninstallGoesOnAfterKey
                                    : texts::Text::startUninstallAgain;
        }
        console.writeLine(texts::wrapped(texts::say(next)));
    }
    // A status of its own, so that the caller can tell a finished recovery from a finished install
    // or uninstall.
    return endRecovery(context, exitstatus::kRecovered);
}

}  // namespace installer
