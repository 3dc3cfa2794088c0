#include "installer/run_installer.h"

#include <cstring>
#include <exception>
#include <memory>
#include <set>
#include <string>

#include "exitstatus/exit_status.h"
#include "filenames/shared_names.h"
#include "installer/console_texts.h"
#include "installer/failure_advice.h"
#include "installer/file_names.h"
#include "installer/reason_for_uninstaller.h"
#include "installer/recovery.h"
#include "installer/rights_check.h"
#include "installer/space_check.h"
#include "installer/steps.h"
#include "journal/journal_file.h"
#include "texts/catalogue.h"
#include "texts/player_console.h"
#include "texts/sentence.h"
#include "texts/window_title.h"

namespace installer {
namespace {

using journal::JournalFile;
using texts::say;
using texts::Text;
using texts::wrapped;

void tell(InstallerContext& context, const texts::Failure& failure, platform::ErrorKind cause) {
    context.tell("", failure, cause);
}

// A check said no before anything was changed; its message is already on the console.
struct Refused {};

void pause(InstallerContext& context) {
    context.platform.processes.runCommand(names::kPause);
}

// What stands at the path, looked at before the run changes anything: a look that fails stops
// the run there, as a file taken for missing could make it install over a patched game.
platform::Entry entryBeforeRun(InstallerContext& context, const std::string& path) {
    const platform::Look look = context.files().lookAt(path);
    if (!look.status) {
        tell(context,
             {path, say(Text::cannotBeLookedAt), texts::reasonOf(look.status),
              say(Text::nothingChanged), ""},
             look.status.kind);
        throw Refused();
    }
    return look.entry;
}

// A file counts as present only when it opens for reading; a folder of that name does not. A
// file that is there but cannot be read is neither: taking a marker for absent would install
// over a patched game, so the run stops and says so.
bool isPresent(InstallerContext& context, const char* name) {
    platform::Status failure;
    std::unique_ptr<platform::InputFile> file = context.files().openForReading(name, &failure);
    const bool isFile = entryBeforeRun(context, name) == platform::Entry::file;
    if (file == nullptr && isFile) {
        tell(context,
             {name, say(Text::isThereButCannotBeRead), texts::reasonOf(failure),
              say(Text::nothingChanged), ""},
             failure.kind);
        throw Refused();
    }
    return file != nullptr && isFile;
}

// Whether another program holds the lock at the path, looked at before the run changes
// anything; a look that fails stops the run there, as one that finds none could let two runs
// change the same files. The lock is only looked at: taking it would make its file.
bool lockHeldBeforeRun(InstallerContext& context, const std::string& path) {
    const platform::LockLook lock = context.files().isLockHeldElsewhere(path);
    if (!lock.status) {
        tell(context,
             {path, say(Text::cannotBeLookedAt), texts::reasonOf(lock.status),
              say(Text::nothingChanged), ""},
             lock.status.kind);
        throw Refused();
    }
    return lock.heldElsewhere;
}

int refuse(InstallerContext& context, std::string_view first, std::string_view second) {
    platform::Console& console = context.console();
    if (!context.outcome.known()) {
        context.outcome.what = std::string(first);
    }
    console.writeLine(first);
    console.writeLine(second);
    pause(context);
    return exitstatus::kRefused;
}

// An uninstall runs from its journal's start to its batch file, and starts this installer in
// between: installing then would leave a patched game without its programs. Its journal tells
// of it, and of one that was cut off; its lock, of one that has not written its journal yet.
bool uninstallerRunning(InstallerContext& context) {
    return lockHeldBeforeRun(context, filenames::kUninstallerLock);
}

bool uninstallerJournalThere(InstallerContext& context) {
    return entryBeforeRun(context, filenames::kUninstallerRecord) != platform::Entry::nothing;
}

bool uninstallGoesOn(InstallerContext& context) {
    return uninstallerJournalThere(context) || uninstallerRunning(context);
}

// The uninstaller's journal owns the uninstall it starts this installer for. Without the
// uninstaller running, a journal of it tells of one cut off: only the uninstaller may go on with
// it, as its sweep's copies are judged by whether this installer's uninstall was complete.
bool uninstallerCutOff(InstallerContext& context) {
    return uninstallerJournalThere(context) && !uninstallerRunning(context);
}

bool asksForUninstall(int argc, char** argv) {
    return argc == 2 && std::strcmp(argv[1], names::kUninstallArgument) == 0;
}

// korvel in the database folder rewrites the country files this installer changes there: a
// korvel run that goes on there, or was cut off, comes first, even before this installer puts
// its own journal right. Looked at under this installer's lock, as korvel looks at this one's
// under its own, so that of two started at once at least one sees the other.
bool korvelOwnsTheDatabase(InstallerContext& context, texts::Program startAgain) {
    const bool running = lockHeldBeforeRun(context, filenames::kDatabaseFilesLock);
    const bool cutOff =
        entryBeforeRun(context, filenames::kDatabaseSweepRecord) != platform::Entry::nothing;
    if (!cutOff && !running) {
        return false;
    }
    const char* program = texts::programFile(startAgain);
    tell(context,
         cutOff ? texts::Failure{filenames::kDatabaseSweepRecord, say(Text::korvelCutOffInDatabase),
                                 "", say(Text::nothingChanged),
                                 say(Text::finishKorvelFirst, {{"program", program}})}
                : texts::Failure{filenames::kDatabaseFilesLock, say(Text::korvelRunsInDatabase), "",
                                 say(Text::nothingChanged),
                                 say(Text::waitForKorvel, {{"program", program}})},
         platform::ErrorKind::other);
    return true;
}

// A backup name already taken may hold the only copy of a game file, left by a run of an older
// version that did not finish: it is neither overwritten nor taken for this run's own.
bool refuseStaleBackup(InstallerContext& context, RunMode mode) {
    for (const PlannedBackup& backup : plannedBackups()) {
        if (entryBeforeRun(context, backup.backup) != platform::Entry::nothing) {
            const char* program = texts::programFile(programToStartAgain(mode));
            tell(context,
                 {backup.backup, say(Text::staleBackup, {{"live", backup.live}}), "",
                  say(Text::nothingChanged),
                  say(Text::compareBackup, {{"live", backup.live}, {"program", program}})},
                 platform::ErrorKind::other);
            return true;
        }
    }
    return false;
}

// The folders whose names the steps changed (the live files written anew, their backups, the
// marker in the game folder). A file's own flush is not promised to put its name on the disk.
void syncFoldersOfThePlan(InstallerContext& context, const std::vector<PlannedBackup>& backups) {
    const std::set<std::string> folders = foldersOfThePlan(backups);
    for (const std::string& folder : folders) {
        if (const platform::Status synced = context.files().syncFolder(folder); !synced) {
            context.fail("", folder, say(Text::cannotBePutOnDisk), synced);
        }
    }
}

// An empty marker: created, or emptied, and closed at once.
void createOwnMarker(InstallerContext& context) {
    platform::Status failure;
    std::unique_ptr<platform::OutputFile> marker =
        context.files().openForWriting(filenames::kOwnMarker, &failure);
    const platform::Status made = marker != nullptr ? marker->close() : failure;
    if (!made) {
        context.fail("", filenames::kOwnMarker, texts::say(texts::Text::cannotBeCreated), made);
    }
}

// Uninstall mode deletes the marker before any game file is touched; a marker that stays would
// make the next start take the restored folder for a patched one. The marker is waited for
// first while another program holds it, so that "del" does not meet the holder and complain.
void deleteOwnMarker(InstallerContext& context) {
    platform::FileSystem& files = context.files();
    if (const platform::Status held = files.waitWhileHeld(filenames::kOwnMarker); !held) {
        context.fail("", filenames::kOwnMarker, texts::say(texts::Text::cannotBeDeleted), held);
    }
    context.platform.processes.runCommand(names::kDeleteOwnMarker);
    // The interpreter does not say whether it deleted: only a marker that is gone counts.
    if (context.exists(filenames::kOwnMarker)) {
        platform::Status why = files.checkReplaceable(filenames::kOwnMarker);
        if (why) {
            why = platform::Status::failure(say(Text::inUseOrProtected));
        }
        context.fail("", filenames::kOwnMarker, texts::say(texts::Text::cannotBeDeleted), why);
    }
}

void runSteps(InstallerContext& context) {
    context.console().write(classic_texts::kPleaseWait);
    swapArt01(context);
    swapArt02(context);
    swapArt03(context);
    swapCountryList(context);
    swapResultsScript(context);
    exchangeCountryDatabases(context);
}

void writeProblem(InstallerContext& context, const Problem& problem, const char* outcome) {
    tell(context,
         {problem.subject, problem.what, texts::reasonOf(problem.why), outcome,
          adviceFor(problem.why.kind, RunMode::install)},
         problem.why.kind);
}

int undoFailedRun(InstallerContext& context, JournalFile& record, const RecordedRun& run,
                  platform::ErrorKind kind) {
    context.input.close();
    context.output.discard();
    if (std::optional<Problem> stopped = undoRun(context.files(), run)) {
        writeProblem(context, *stopped, say(Text::undoStopped));
        context.outcome.folder = journal::InstallerOutcome::Folder::notYetBack;
    } else {
        context.outcome.folder = journal::InstallerOutcome::Folder::asBefore;
        // A record left behind only makes the next start undo an undone run again: harmless.
        (void)record.remove();
        // After an uninstall's failure the patch is still there: the player is told so.
        const Text folderNow = run.mode == RunMode::install
                                   ? Text::folderAsBefore
                                   : Text::folderAsBeforePatchStillInstalled;
        context.console().writeError(std::string(say(folderNow)) + " " + adviceFor(kind, run.mode) +
                                     "\r\n");
    }
    pause(context);
    return exitstatus::kFailed;
}

// The part of the run that keeps the folder whole: a record of what it will do comes first, so
// that a failure, or an interruption found by the next start, can be undone.
int runAllOrNothing(InstallerContext& context, RunMode mode) {
    platform::FileSystem& files = context.files();
    if (refuseStaleBackup(context, mode) || !enoughSpaceFor(context, mode) ||
        !mayChangeWhatTheRunChanges(context, mode)) {
        pause(context);
        return exitstatus::kRefused;
    }
    RecordedRun run;
    run.mode = mode;
    run.markerWasPresent = mode == RunMode::uninstall;
    run.backupFolderIsOurs =
        entryBeforeRun(context, names::kBackupFolder) == platform::Entry::nothing;
    run.backups = plannedBackups();
    run.planWritten = true;
    platform::Status failure;
    std::unique_ptr<JournalFile> record =
        JournalFile::create(files, filenames::kInstallerRecord, planJournal(run), &failure);
    if (record == nullptr) {
        tell(context,
             {filenames::kInstallerRecord, say(Text::cannotBeWritten), texts::reasonOf(failure),
              say(Text::nothingChanged), adviceFor(failure.kind, mode)},
             failure.kind);
        pause(context);
        return exitstatus::kRefused;
    }

    try {
        if (mode == RunMode::install) {
            createOwnMarker(context);
            context.console().write(classic_texts::kInstallNotice);
        } else {
            deleteOwnMarker(context);
        }
        runSteps(context);
        // Every live file is on the disk by now, and with the folders synced so are their
        // names: from here on, the next start finishes the run instead of undoing it.
        syncFoldersOfThePlan(context, run.backups);
        const platform::Status complete = record->reach(journal::kCommitted);
        if (!complete) {
            context.fail("", filenames::kInstallerRecord, texts::say(texts::Text::cannotBeWritten),
                         complete);
        }
    } catch (const RunFailed& failed) {
        return undoFailedRun(context, *record, run, failed.kind());
    }

    if (std::optional<Problem> left = cleanUpBackups(context, run)) {
        writeProblem(context, *left, say(Text::cleanUpStopped));
        pause(context);
        return exitstatus::kFailed;
    }
    // A record left behind would make the next start finish this run again: until it is gone,
    // the run is not over.
    if (const platform::Status removed = record->remove(); !removed) {
        writeProblem(
            context,
            {filenames::kInstallerRecord, texts::say(texts::Text::couldNotBeDeleted), removed},
            say(Text::cleanUpStopped));
        pause(context);
        return exitstatus::kFailed;
    }
    if (context.platform.processes.runCommand(names::kStartEditor) < 0) {
        context.warn(names::kEditor, texts::say(texts::Text::couldNotBeStarted),
                     texts::say(texts::Text::noCommandInterpreter));
    }
    context.console().write("\r\n");
    pause(context);
    return context.warned ? exitstatus::kCompletedWithWarnings : exitstatus::kCompleted;
}

int runLocked(int argc, char** argv, InstallerContext& context) {
    try {
        const texts::Program startAgain =
            asksForUninstall(argc, argv) ? texts::Program::uninstaller : texts::Program::installer;
        if (korvelOwnsTheDatabase(context, startAgain)) {
            pause(context);
            return exitstatus::kRefused;
        }
    } catch (const Refused&) {
        pause(context);
        return exitstatus::kRefused;
    }
    const journal::Examination found = examineEarlierRun(context.files());
    if (found.found != journal::Examination::Found::nothing) {
        // Only chooses what the player is told to do next: a look that fails gives the advice
        // for a start by hand.
        const platform::LockLook uninstaller =
            context.files().isLockHeldElsewhere(filenames::kUninstallerLock);
        return recoverEarlierRun(context, found, uninstaller.status && uninstaller.heldElsewhere);
    }
    return runInstaller(argc, argv, context);
}

}  // namespace

int runInstaller(int argc, char** argv, InstallerContext& context) {
    try {
        if (!isPresent(context, names::kEditor)) {
            return refuse(context, classic_texts::kEditorMissing, "");
        }
        if (isPresent(context, names::kBetaMarker)) {
            return refuse(context, classic_texts::kBetaPatchFound, classic_texts::kExecuteAgain);
        }
        if (isPresent(context, names::k2005Marker)) {
            return refuse(context, classic_texts::kPatch2005Found, classic_texts::kExecuteAgain);
        }
        if (!isPresent(context, filenames::kOwnMarker)) {
            if (uninstallGoesOn(context)) {
                return refuse(context, wrapped(say(Text::uninstallGoingOnForInstaller)), "");
            }
            return runAllOrNothing(context, RunMode::install);
        }
        if (isPresent(context, filenames::kUninstaller) && asksForUninstall(argc, argv)) {
            if (uninstallerCutOff(context)) {
                return refuse(context, wrapped(say(Text::uninstallerCutOffForInstaller)), "");
            }
            return runAllOrNothing(context, RunMode::uninstall);
        }
    } catch (const Refused&) {
        pause(context);
        return exitstatus::kRefused;
    }
    return refuse(context, classic_texts::kAlreadyInstalled, classic_texts::kHowToUninstall);
}

namespace {

int runLockedProgram(int argc, char** argv, InstallerContext& context) {
    platform::Platform& platform = context.platform;
    platform::Console& console = context.console();
    try {
        const platform::LockAttempt lock =
            platform.files.lockExclusively(filenames::kInstallerLock);
        if (lock.lock == nullptr) {
            if (lock.heldElsewhere) {
                // On standard error, as every reason: the uninstaller's box repeats it from
                // there once this window has closed.
                console.writeError(std::string(say(Text::anotherInstallerRun)) + "\r\n");
                context.outcome.what = say(Text::anotherInstallerRun);
                context.outcome.cause = platform::ErrorKind::inUse;
            } else {
                tell(context,
                     {filenames::kInstallerLock, say(Text::folderNotMade),
                      texts::reasonOf(lock.failure), say(Text::nothingChanged),
                      adviceFor(lock.failure.kind, RunMode::install)},
                     lock.failure.kind);
            }
            pause(context);
            return exitstatus::kRefused;
        }
        return runLocked(argc, argv, context);
    } catch (const std::exception& error) {
        // Nothing should get here; if it does, the user must not take it for success.
        console.writeError(std::string("\r\npellox_06: ") + error.what() + "\r\n");
        pause(context);
        return exitstatus::kFailed;
    }
}

}  // namespace

int runInstallerProgram(int argc, char** argv, platform::Platform& outside) {
    texts::PlayerConsole console(outside.console);
    console.setTitle(texts::windowTitle(asksForUninstall(argc, argv) ? Text::titleRemoving
                                                                     : Text::titleInstalling));
    platform::Platform platform{outside.files, outside.processes, console};
    InstallerContext context(platform);
    const int status = runLockedProgram(argc, argv, context);
    leaveOutcomeForUninstaller(platform.files, status, context.outcome);
    return status;
}

}  // namespace installer
