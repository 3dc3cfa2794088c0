/*
 * Writes an installer run's plan as journal lines, reads such lines back, and puts the folder
 * right by them. planJournal and readRecordedRun are the two halves of one format, so a change to
 * the facts or the backup list has to fit both. undoRun leads back to the state before the run,
 * deleteLeftoverBackups onward from a complete one. Both let the journal's side-file steps deal
 * with the backups, then remove the backup folder if the run made it, and sync the changed folders
 * last; the first of these steps to fail ends the work and is returned.
 */
#include "installer/run_undo.h"

#include <set>

#include "filenames/shared_names.h"
#include "installer/file_names.h"
#include "installer/read_only_files.h"
#include "journal/installer_facts.h"
#include "journal/side_files.h"
#include "texts/catalogue.h"

namespace installer {
namespace {

// These texts are the journal's format: planJournal writes them and readRecordedRun looks for the
// same ones. After a change to one of them, a journal already in a folder is refused.
constexpr const char* kProgram = journal::installer_facts::kProgram;
constexpr const char* kInstallFact = journal::installer_facts::kInstallMode;
constexpr const char* kUninstallFact = journal::installer_facts::kUninstallMode;
constexpr char kMarkerPresentFact[] = "marker present";
constexpr char kMarkerAbsentFact[] = "marker absent";
constexpr char kFolderOursFact[] = "backup folder made by this run";
constexpr char kFolderKeptFact[] = "backup folder there before";

// Gives back an optional that is always filled, so that a failing step can return it directly; an
// empty optional means success throughout.
std::optional<Problem> problem(const std::string& subject, const std::string& what,
                               const platform::Status& why) {
    return Problem{subject, what, why};
}

// Keeps the order of the backups: readRecordedRun compares the result with a journal's sides
// element by element, so the same backups in another order do not match.
std::vector<journal::SideFile> sidesOf(const std::vector<PlannedBackup>& backups) {
    std::vector<journal::SideFile> sides;
    for (const PlannedBackup& backup : backups) {
        sides.push_back({backup.live, backup.backup, journal::Holds::oldContent});
    }
    return sides;
}

std::optional<Problem> problemOf(const journal::SideStepFailure& failure) {
    const journal::StoppedStep stopped = journal::describe(failure);
    return problem(stopped.file, stopped.what, failure.why);
}

// Exactly one fact of each pair: true when `first` is there.
bool readFact(const journal::Journal& found, const char* first, const char* second, bool& value,
              std::string& why) {
    // Equal answers mean that both facts are there or neither is, and such a journal cannot be
    // relied on. With "marker absent" alone, hasFirst is false, the other look gives true, and
    // `value` becomes false. `value` stays untouched on failure.
    const bool hasFirst = found.hasFact(first);
    if (hasFirst == found.hasFact(second)) {
        why = texts::say(texts::Text::doesNotSayWhether, {{"fact", first}});
        return false;
    }
    value = hasFirst;
    return true;
}

// What stands at the path. A look that fails stops the undo: the record stays, and the next
// start does it again.
std::optional<Problem> lookAt(platform::FileSystem& files, const std::string& path,
                              platform::Entry& entry) {
    const platform::Look look = files.lookAt(path);
    // Set even when the look failed, so callers must test the returned problem before they use
    // `entry`.
    entry = look.entry;
    if (!look.status) {
        return problem(path, texts::say(texts::Text::couldNotBeLookedAt), look.status);
    }
    return std::nullopt;
}

// Brings back only the marker's existence: a file already there is left as it is, and one made
// anew is empty, since nothing is written before the close. When the folder already agrees with
// `wasPresent`, nothing is done, which lets a repeated undo pass.
std::optional<Problem> restoreMarker(platform::FileSystem& files, bool wasPresent) {
    platform::Entry found = platform::Entry::nothing;
    if (std::optional<Problem> failed = lookAt(files, filenames::kOwnMarker, found)) {
        return failed;
    }
    if (wasPresent && found != platform::Entry::file) {
        platform::Status failure;
        std::unique_ptr<platform::OutputFile> marker =
            files.openForWriting(filenames::kOwnMarker, &failure);
        // `failure` counts only when no file was opened; otherwise the close decides whether the
        // marker was made.
        const platform::Status made = marker != nullptr ? marker->close() : failure;
        if (!made) {
            return problem(filenames::kOwnMarker, texts::say(texts::Text::couldNotBeMadeAgain),
                           made);
        }
    }
    if (!wasPresent && found != platform::Entry::nothing) {
        const platform::Status deleted = files.deleteFile(filenames::kOwnMarker);
        if (!deleted) {
            return problem(filenames::kOwnMarker, texts::say(texts::Text::couldNotBeDeletedAgain),
                           deleted);
        }
    }
    return std::nullopt;
}

// Comes after the backups have been moved or deleted, as the folder has to be empty by then. A
// folder that was there before the run is left alone.
std::optional<Problem> removeOurBackupFolder(platform::FileSystem& files, const RecordedRun& run) {
    if (!run.backupFolderIsOurs) {
        return std::nullopt;
    }
    platform::Entry folder = platform::Entry::nothing;
    if (std::optional<Problem> failed = lookAt(files, names::kBackupFolder, folder)) {
        return failed;
    }
    // An earlier attempt may have removed the folder before it was interrupted; that counts as
    // done.
    if (folder == platform::Entry::nothing) {
        return std::nullopt;
    }
    const platform::Status removed = files.removeFolder(names::kBackupFolder);
    if (!removed) {
        return problem(names::kBackupFolder, texts::say(texts::Text::couldNotBeRemoved), removed);
    }
    return std::nullopt;
}

// The journal's deletion that follows relies on the names the undo or the clean-up changed:
// they are put on the disk first, each folder once. The game folder is left to that deletion,
// which puts it on the disk with the journal's name; a backup folder removed went with its
// parent's names.
std::optional<Problem> syncChangedFolders(platform::FileSystem& files, const RecordedRun& run) {
    for (const std::string& folder : foldersOfThePlan(run.backups)) {
        platform::Entry entry = platform::Entry::nothing;
        if (folder == ".") {
            continue;
        }
        if (std::optional<Problem> failed = lookAt(files, folder, entry)) {
            return failed;
        }
        // The backup folder is still in the plan's set after its removal, and a folder that is
        // gone cannot be synced.
        if (entry == platform::Entry::nothing) {
            continue;
        }
        if (const platform::Status synced = files.syncFolder(folder); !synced) {
            return problem(folder, texts::say(texts::Text::cannotBePutOnDisk), synced);
        }
    }
    return std::nullopt;
}

}  // namespace

// Cuts each path at its last separator, of either kind: "database\bak\a.dat" gives "database\bak",
// and a bare "a.dat" gives ".". The set holds a folder shared by many files once, and "." is in it
// even for an empty plan.
std::set<std::string> foldersOfThePlan(const std::vector<PlannedBackup>& backups) {
    std::set<std::string> folders{"."};
    for (const PlannedBackup& backup : backups) {
        for (const std::string* path : {&backup.live, &backup.backup}) {
            const std::size_t end = path->find_last_of("\\/");
            folders.insert(end == std::string::npos ? "." : path->substr(0, end));
        }
    }
    return folders;
}

journal::Journal planJournal(const RecordedRun& run) {
    journal::Journal plan;
    plan.program = kProgram;
    // One fact from each pair, three in all; readRecordedRun checks that number, so a fact added
    // here must be counted there too.
    plan.facts = {
        run.mode == RunMode::install ? kInstallFact : kUninstallFact,
        run.markerWasPresent ? kMarkerPresentFact : kMarkerAbsentFact,
        run.backupFolderIsOurs ? kFolderOursFact : kFolderKeptFact,
    };
    plan.sides = sidesOf(run.backups);
    return plan;
}

bool readRecordedRun(const journal::Journal& found, RecordedRun& run, std::string& why) {
    // Starts from the defaults, so nothing of an earlier reading stays. When the plan is
    // incomplete, true is returned with those defaults: callers must look at planWritten first,
    // because markerWasPresent is then false without saying anything about the marker, and undoRun
    // would delete it.
    run = RecordedRun{};
    run.planWritten = found.planned;
    if (!found.planned) {
        // Cut short while it was written: nothing was changed after it, and nothing in it counts.
        return true;
    }
    if (found.program != kProgram) {
        why = texts::say(texts::Text::journalWrittenBy, {{"program", found.program}});
        return false;
    }
    bool install = false;
    if (!readFact(found, kInstallFact, kUninstallFact, install, why) ||
        !readFact(found, kMarkerPresentFact, kMarkerAbsentFact, run.markerWasPresent, why) ||
        !readFact(found, kFolderOursFact, kFolderKeptFact, run.backupFolderIsOurs, why)) {
        return false;
    }
    run.mode = install ? RunMode::install : RunMode::uninstall;
    // The three pairs have each given one fact by now, so another count means an unknown or
    // repeated line: "marker present" written twice passes readFact but makes four facts.
    if (found.facts.size() != 3 || !found.children.empty()) {
        why = texts::say(texts::Text::linesTheInstallerNeverWrites);
        return false;
    }
    if (found.sides != sidesOf(plannedBackups())) {
        why = texts::say(texts::Text::backupsNotTheInstallers);
        return false;
    }
    // The committed mark is the one mark accepted. None at all is valid too and means that the
    // work was not completed.
    for (const std::string& mark : found.reached) {
        if (mark != journal::kCommitted) {
            why = texts::say(texts::Text::linesTheInstallerNeverWrites);
            return false;
        }
    }
    run.backups = plannedBackups();
    run.workComplete = found.hasReached(journal::kCommitted);
    return true;
}

std::optional<Problem> undoRun(platform::FileSystem& files, const RecordedRun& run) {
    // The backups go back first, since the folder they may stand in is removed next. The sync
    // comes last so that it follows the changes of names made before it.
    if (std::optional<journal::SideStepFailure> stopped =
            journal::rollBack(files, sidesOf(run.backups))) {
        return problemOf(*stopped);
    }
    if (std::optional<Problem> stopped = removeOurBackupFolder(files, run)) {
        return stopped;
    }
    if (std::optional<Problem> stopped = restoreMarker(files, run.markerWasPresent)) {
        return stopped;
    }
    return syncChangedFolders(files, run);
}

std::optional<Problem> deleteLeftoverBackups(platform::FileSystem& files, const RecordedRun& run,
                                             std::vector<Problem>& attributesNotGivenBack) {
    // Has to come before rollForward, which deletes the backups whose attribute is handed back
    // here. A game file that cannot take it is noted and does not stop the clean-up.
    for (const PlannedBackup& backup : run.backups) {
        if (std::optional<Problem> lost = handBackReadOnly(files, backup)) {
            attributesNotGivenBack.push_back(*lost);
        }
    }
    if (std::optional<journal::SideStepFailure> stopped =
            journal::rollForward(files, sidesOf(run.backups))) {
        return problemOf(*stopped);
    }
    if (std::optional<Problem> stopped = removeOurBackupFolder(files, run)) {
        return stopped;
    }
    return syncChangedFolders(files, run);
}

}  // namespace installer
