/*
 * Builds the English half of the text catalogue: one function fills an array with a pointer to a
 * string literal for each text it names and hands the array back by value. The identifier's enum
 * value is the array position, so the order of the calls does not matter and the blank lines
 * between groups serve the reader only. Nothing is formatted here. Placeholders such as {file} or
 * {reason} stay in the literals as plain characters until say() is given values for them, so their
 * spelling is a contract with the callers and with the German table.
 */
#include "texts/catalogue_tables.h"

namespace texts {

// Some entries are whole sentences with a capital and a full stop; others, such as
// couldNotBeDeleted or isMissing, are bare ends of a sentence that a caller puts after a name, so
// they start small and carry no full stop. Keep an entry in its form when rewording it. The same
// holds around placeholders: ownFileStuck has "{file}: {reason} {advice}" with only spaces
// between, so the reason must bring its own full stop, while recordNotDeleted puts {reason} inside
// brackets in the middle of a sentence, where a full stop would look out of place.
Table englishTable() {
    // The empty braces set every pointer to null before the first text goes in. Without them a
    // local array of pointers would start with indeterminate values, and an identifier that has no
    // call below could not be told from one that has. With them a forgotten text is a plain null,
    // the state the catalogue test looks for. The array's length comes from Text::count, which has
    // to stay last in the enum: an identifier placed after it would have a position beyond the end
    // of the array.
    Table t{};
    // The cast is needed because a scoped enum does not turn into an index by itself. Enum values
    // start at 0, so nothingChanged goes to t[0], nothingRemoved to t[1] and folderAsBefore to
    // t[2]. The index is not checked, so Text::count must not be passed: it is one past the last
    // slot. A second call for the same identifier silently replaces the first text. Long texts are
    // split into adjacent literals that the compiler joins without adding anything, so each piece
    // needs its own space at the break: "putting it back " followed by "when it is started
    // again.".
    auto set = [&t](Text text, const char* value) { t[static_cast<std::size_t>(text)] = value; };
    set(Text::nothingChanged, "Nothing was changed.");
    set(Text::nothingRemoved, "Nothing was removed.");
    set(Text::folderAsBefore, "The game folder is as it was before this run.");
    set(Text::folderAsBeforePatchStillInstalled,
        "The game folder is as it was before this run: the patch is still installed.");
    set(Text::undoStopped,
        "The game folder is not yet completely as it was; pellox_06.exe finishes putting it back "
        "when it is started again.");
    set(Text::cleanUpStopped,
        "The patch's work is done, but the file named above is left; pellox_06.exe finishes the "
        "clean-up when it is started again.");
    set(Text::patchIsInstalled, "The patch is installed.");
    set(Text::patchIsRemoved, "The patch is removed.");
    set(Text::gameFolderInOrder, "The game folder itself is in order.");
    set(Text::patchStillInstalled, "The patch is still installed; nothing was changed.");
    set(Text::undoStoppedForUninstaller,
        "The patch is still installed, and the game folder is not yet completely as it was: "
        "pellox_06.exe finishes putting it back when Pellox-UnInstall.exe is started again.");

    set(Text::adviceDiskFull,
        "Free some space on the drive of the game folder, then start {program} again.");
    set(Text::adviceInUse,
        "Close the game, its editor and any program that may have the file open, then start "
        "{program} again.");
    set(Text::adviceReadOnly,
        "Clear the file's read-only attribute (its Properties in Windows Explorer), then start "
        "{program} again.");
    set(Text::adviceAccessDenied,
        "Give your user the right to change the game folder, or start the program as "
        "administrator, then start {program} again.");
    set(Text::adviceNotFound,
        "Put the missing file back (or install the game again), then start {program} again.");
    set(Text::adviceAlreadyExists,
        "Move the file named above out of the game folder, then start {program} again.");
    set(Text::adviceFolder,
        "Rename the folder named above, or move it out of the game folder: only a file may have "
        "that name. Then start {program} again.");
    set(Text::adviceOther, "Fix the cause named above, then start {program} again.");

    set(Text::cannotBeLookedAt, "cannot be looked at");
    set(Text::isThereButCannotBeRead, "is there but cannot be read");
    set(Text::cannotBeWritten, "cannot be written");
    set(Text::folderMayNotBeChanged,
        "your user may not make, rename or delete files in this folder");
    set(Text::fileMayNotBeReplaced, "your user may not replace this file");
    set(Text::folderNotMade, "could not be made");
    set(Text::interpreterDidNotMake, "the command interpreter's md did not make it");
    set(Text::interpreterDidNotMove, "the command interpreter's move did not move it");
    set(Text::notMovedTo, "moving it to {file} failed");
    set(Text::fileInTheWay, "a file of that name is in the way");
    set(Text::couldNotBeDeleted, "could not be deleted");
    set(Text::inUseOrProtected, "in use or protected?");
    set(Text::cannotBeOpenedForWriting, "cannot be opened for writing");
    set(Text::cannotBeOpenedForReading, "cannot be opened for reading");
    set(Text::isMissing, "is missing");
    set(Text::isAFolder, "is a folder, not a file");
    set(Text::couldNotBeWritten, "could not be written");
    set(Text::couldNotBeWrittenCompletely, "could not be written completely");
    set(Text::couldNotBeSetAside, "could not be set aside");
    set(Text::couldNotBeRead, "could not be read");
    set(Text::cannotBeDeleted, "cannot be deleted");
    set(Text::couldNotBeLookedAt, "could not be looked at");
    set(Text::cannotBeCreated, "cannot be created");
    set(Text::cannotBeRead, "cannot be read");
    set(Text::couldNotBeStarted, "could not be started");
    set(Text::theGameFolder, "The game folder");

    set(Text::anotherInstallerRun,
        "Another run of pellox_06.exe is going on in this folder. Nothing was changed; wait until "
        "its window has closed.");
    set(Text::staleBackup,
        "is left over from an earlier run that did not finish; it may hold the only copy of "
        "{live}");
    set(Text::compareBackup,
        "Compare the two, keep the right one as {live}, delete the other, then start {program} "
        "again.");
    set(Text::notEnoughSpace,
        "Not enough free space on the drive of the game folder: this run needs about {needed} MB "
        "(a margin included), and the drive has {free} MB free.");
    set(Text::lessThanOne, "less than 1");
    set(Text::earlierRunUndone,
        "An earlier run of pellox_06.exe in this folder was interrupted. It has been undone: the "
        "game folder is as it was before that run.");
    set(Text::earlierRunFinished,
        "An earlier run of pellox_06.exe in this folder was interrupted while it deleted its "
        "backups. That is done now.");
    set(Text::earlierRunChangedNothing,
        "An earlier run of pellox_06.exe in this folder was interrupted before it changed "
        "anything. Its record has been removed.");
    set(Text::startInstallAgain, "Start pellox_06.exe again to install the patch.");
    set(Text::startUninstallAgain,
        "The patch is still installed; start Pellox-UnInstall.exe again to remove it.");
    set(Text::uninstallGoesOnAfterKey,
        "The patch is still installed; Pellox-UnInstall.exe goes on to remove it once you press a "
        "key.");
    set(Text::journalLeftAsItIs,
        "It is left as it is, and nothing was changed. If it came along with a folder copied from "
        "elsewhere, move it out of the game folder and start pellox_06.exe again. If "
        "pellox_06.exe was cut off in this folder, the game's files may be half changed: restore "
        "the game folder from a copy you keep, or install the game anew.");
    set(Text::uninstallGoingOnForInstaller,
        "Pellox-UnInstall.exe is removing the patch from this folder, or was cut off while it "
        "did. Nothing was changed. Wait until it has ended, or start Pellox-UnInstall.exe to "
        "finish it, then start pellox_06.exe again.");
    set(Text::uninstallerCutOffForInstaller,
        "Pellox-UnInstall.exe was cut off while it removed the patch from this folder. Nothing "
        "was changed. Start Pellox-UnInstall.exe to finish it.");
    set(Text::readOnlyNotGivenBack,
        "its read-only attribute could not be given back (the file itself is complete; set the "
        "attribute again in its Properties in Windows Explorer)");
    set(Text::titleInstalling, "Sorrel-Patch {version} - installing");
    set(Text::titleRemoving, "Sorrel-Patch {version} - removing the patch");

    set(Text::anotherUninstall,
        "Pellox-UnInstall.exe is already running in this folder (it shows no window of its own; "
        "the installer's console window belongs to it). Wait until it has ended. This start "
        "changed nothing.");
    set(Text::startedElsewhere,
        "Pellox-UnInstall.exe was started from another folder than the one it lies in (through a "
        "shortcut, say). It removes the patch only from its own folder: start it by "
        "double-clicking it in your Zorvan folder. Nothing was changed.");
    set(Text::korvelRunning,
        "korvel is rewriting the country files of this folder. Wait until it has ended, then "
        "start Pellox-UnInstall.exe again. Nothing was changed.");
    set(Text::notPatched,
        "The patch is not installed in this folder (there is no file \"quenvar_06.dontdelete\"): "
        "there is nothing to remove. Nothing was changed.");
    set(Text::earlierSweepChangedNothing,
        "An earlier run that rewrote the country files of this folder (Country*.sav) was "
        "interrupted before it changed any of them. Its copies are deleted.");
    set(Text::earlierUninstallCutOff,
        "An earlier run of Pellox-UnInstall.exe was cut off after the patch was removed from the "
        "game's data. The uninstall now goes on with the patch's flags, badges and programs.");
    set(Text::cutOffInstallUndone,
        "An install of the patch in this folder had been cut off: pellox_06.exe has undone it, "
        "and the game's files are as they were before it. The patch is not installed, so there "
        "is nothing to remove, and nothing else was changed. To install the patch, start "
        "pellox_06.exe.");
    set(Text::earlierRunCutOffAtItsEnd,
        "An earlier run of Pellox-UnInstall.exe removed the patch and was cut off before it could "
        "delete itself. Pellox-UnInstall.exe now deletes itself.");
    set(Text::foreignSweepJournal,
        "The file \"country_sweep.run\" in this folder was not written by a run of this patch "
        "that Pellox-UnInstall.exe can finish (it is damaged, from another version, or left "
        "without the uninstall it belonged to). It is left as it is, and nothing was changed. If "
        "it came along with a folder copied from elsewhere, move it out of the game folder and "
        "start Pellox-UnInstall.exe again.");
    set(Text::korvelCutOff,
        "korvel was cut off in this folder while it rewrote the country files (Country*.sav). "
        "Start korvel.exe in this folder to finish that first, then start Pellox-UnInstall.exe "
        "again. Nothing was changed.");
    set(Text::korvelCutOffInDatabase,
        "tells of a run of korvel that was cut off while it rewrote the country files of the "
        "database folder");
    set(Text::korvelRunsInDatabase,
        "is held by korvel, which is rewriting the country files of the database folder");
    set(Text::finishKorvelFirst,
        "Start korvel.exe in the database folder to finish that run, then start {program} again.");
    set(Text::waitForKorvel, "Wait until korvel has ended, then start {program} again.");
    set(Text::earlierUninstallCutOffBefore,
        "An earlier run of Pellox-UnInstall.exe was cut off before the patch was removed from the "
        "game's data. The uninstall now starts again.");
    set(Text::resumingBeforeInstaller,
        "That run was an uninstall cut off before the patch was removed from the game's data: "
        "the uninstall now starts again.");
    set(Text::recordNotDeleted,
        "The patch is removed. Only the uninstaller's own note \"Pellox-UnInstall.run\" could not "
        "be deleted ({reason}): delete it by hand.");
    set(Text::deleteUninstallerByHand,
        "Delete Pellox-UnInstall.exe and del_Pellox-UnInstall.bat by hand.");
    set(Text::artMayNotBeChanged,
        "Your user may not change this picture, or the folder of pictures, that the removal "
        "deletes: {file}");
    set(Text::artIsAFolder,
        "A folder stands at the name of a picture that the removal deletes: {file}");
    set(Text::artCannotBeChanged,
        "This picture, or the folder of pictures, that the removal deletes cannot be changed: "
        "{file}");
    set(Text::pictureStuck,
        "The patch is removed from the game's data. Only the patch's pictures are not all removed "
        "yet: this one could not be deleted or put back: {file} Close any program that shows "
        "it, then start Pellox-UnInstall.exe again.");
    set(Text::ownFileStuck,
        "The patch is removed from the game's data. Only a file of the patch could not be deleted "
        "yet: {file}: {reason} {advice}");
    set(Text::cannotLook,
        "{file}: cannot be looked at: {reason} It stopped there, and its next start goes on from "
        "where it stopped. Make sure the game folder can be read (is its drive still there?), "
        "then start Pellox-UnInstall.exe again.");
    set(Text::gameDataDone, "The patch is removed from the game's data.");
    set(Text::installerNotStarted,
        "pellox_06.exe could not be started: {reason} The patch is still installed; nothing was "
        "removed.");
    set(Text::uninstallerRenamed,
        "pellox_06.exe removes the patch only when the uninstaller beside it is named "
        "Pellox-UnInstall.exe, and this one has another name. The patch is still installed; "
        "nothing was removed. Rename it back to Pellox-UnInstall.exe, then start it again.");
    set(Text::installerRefused, "pellox_06.exe refused to remove the patch.");
    set(Text::installerFailed, "pellox_06.exe could not remove the patch.");
    set(Text::installerGaveNoReason, "Its window said why.");
    set(Text::fixWhatItsWindowNamed,
        "Fix what its window named, then start Pellox-UnInstall.exe again.");
    set(Text::installerRecovered,
        "pellox_06.exe found an earlier run of its own that had been interrupted, and put that "
        "right instead of removing the patch. The patch is still installed; nothing was removed. "
        "Start Pellox-UnInstall.exe again to remove it.");
    set(Text::installerCutOff,
        "pellox_06.exe was ended before it had removed the patch (its window was closed, say). "
        "The patch is still installed. Start Pellox-UnInstall.exe again: pellox_06.exe first "
        "puts back what it had changed, then the patch is removed. Let its window run to its "
        "end.");
    set(Text::installerEndedPatchStays,
        "pellox_06.exe has ended, but the patch is still installed; nothing was removed. Start "
        "Pellox-UnInstall.exe again.");

    set(Text::sweepCopiesDeleted,
        "No country file was changed: the rewritten copies made so far were deleted again.");
    set(Text::noCountryFileChanged, "No country file was changed.");
    set(Text::thisFolder, "This folder");
    set(Text::folderMayNotBeChangedInIt, "your user may not make, rename or delete files in it");
    set(Text::cannotBeReplaced, "cannot be replaced");
    set(Text::copyInTheWay,
        "stands where the rewritten copy of {file} goes, and cannot be replaced");
    set(Text::sweepRecordNotWritten, "The record of this run, {file}, cannot be written");
    set(Text::sweepNotYetChanged,
        "No country file was changed yet; the next start of the program that ran this sweep "
        "finishes it.");
    set(Text::sweepHalfReplaced,
        "The country files before it are replaced already; it and those after it are not yet, and "
        "keep their rewritten copies (their names followed by \".new\") beside them. {file} lists "
        "them: the next start of the program that ran this sweep in this folder finishes the "
        "replacement first, and rewrites nothing twice.");
    set(Text::sweepRecordNotDeleted,
        "Every country file is replaced by its rewritten copy, but the record of the run, {file}, "
        "cannot be deleted");
    set(Text::sweepRecordLeft,
        "The next start of the program that ran this sweep in this folder deletes it and rewrites "
        "nothing again.");
    set(Text::anotherSweep,
        "Another run of korvel or of Pellox-UnInstall.exe is rewriting the country files of this "
        "folder. Nothing was changed; wait until it has ended.");
    set(Text::uninstallGoingOnForKorvel,
        "Pellox-UnInstall.exe is removing the patch from this folder, or was cut off while it "
        "did. Nothing was changed; wait until it has ended, or start Pellox-UnInstall.exe to "
        "finish it.");
    set(Text::installerGoesOnAboveForKorvel,
        "pellox_06.exe is changing the game in the folder above this one, or was cut off while "
        "it did. Nothing was changed; wait until it has ended, or start pellox_06.exe there to "
        "finish it, then start korvel.exe again.");
    set(Text::uninstallGoesOnAboveForKorvel,
        "Pellox-UnInstall.exe is removing the patch from the folder above this one, or was cut "
        "off while it did. Nothing was changed; wait until it has ended, or start "
        "Pellox-UnInstall.exe there to finish it, then start korvel.exe again.");
    set(Text::uninstallersSweepAloneForKorvel,
        "The file \"country_sweep.run\" in this folder tells of a run of Pellox-UnInstall.exe, but "
        "the uninstall it belonged to left no \"Pellox-UnInstall.run\" beside it: no run of this "
        "patch leaves it so, and no program finishes it. It is left as it is, and nothing was "
        "changed. If it came along with a folder copied from elsewhere, move it out of the game "
        "folder and start korvel.exe again.");
    set(Text::korvelCannotWork,
        "korvel cannot work in this folder: {file} {what}: {reason} Nothing was changed.");
    set(Text::korvelFailed,
        "korvel stopped. The lines above count the players that each rewritten copy changes; "
        "whether the country files themselves were changed is said below.");
    set(Text::earlierSweepFinished,
        "An earlier run of {program} in this folder was interrupted while it replaced the country "
        "files by their rewritten copies");
    set(Text::korvelRunsOnce,
        "Nothing was rewritten again: korvel is run once per folder (a second run would exchange "
        "the clubs of country 34 and 41 back).");
    set(Text::earlierSweepUndone,
        "An earlier run of {program} in this folder was interrupted before it changed any country "
        "file");
    set(Text::titleKorvel, "korvel - rewriting the country files");

    set(Text::heldByAnotherProgram,
        "Another program (the game, its editor or a virus scanner) still held it after {seconds} "
        "seconds.");
    set(Text::detailReadOnly, "the file is read-only");
    set(Text::detailReadOnlyOfAnotherUser, "the file is read-only and belongs to another user");
    set(Text::detailOnlyOwnerMayDelete,
        "the folder lets only the file's owner delete it, and it belongs to another user");
    set(Text::detailNothingWritten, "nothing could be written");
    set(Text::detailAlreadyClosed, "the file is already closed");
    set(Text::unnamedSystemError, "system error {code}");
    set(Text::warning, "warning");
    set(Text::journalOfThisPatch, "is a journal of this patch");
    set(Text::journalOfAnotherVersion, "was written by another version of the patch");
    set(Text::notAJournalOfThisPatch, "is not a journal of this patch");
    set(Text::journalDamaged, "is damaged: it holds a line that no run of this patch writes");
    set(Text::journalTooLarge, "is larger than any journal of this patch");
    set(Text::journalThereAlready, "it is there already");
    set(Text::journalWouldBeTooLarge,
        "the run would need a journal of {bytes} bytes, more than any run may write");
    set(Text::cannotBeDeletedToMakeWayFor, "cannot be deleted to make way for {file}");
    set(Text::cannotBeRenamedTo, "cannot be renamed to {file}");
    set(Text::journalWrittenBy, "it was written by {program}");
    set(Text::journalLeftNothingChanged, "It is left as it is, and nothing was changed.");
    set(Text::listCopiedUnchanged, "the list is copied unchanged");
    set(Text::notSetAsideIn, "not set aside in {file}");
    set(Text::noEntryNamed, "no entry whose name line begins with \"{name}\"");
    set(Text::entryCutShort,
        "the \"{name}\" entry is cut short by the end of the file (fewer than six lines)");
    set(Text::readingFileFailed, "reading {file} failed");
    set(Text::couldNotBeOpened, "could not be opened");
    set(Text::couldNotBeCreated, "could not be created");
    set(Text::isAFolderNotAnArchive, "is a folder, not an archive file");
    set(Text::folderLeftAsItIs, "it is left as it is");
    set(Text::cannotBeSetAsideAs, "cannot be set aside as {file}");
    set(Text::couldNotBeRenamedTo, "could not be renamed to {file}");
    set(Text::countriesNotExchanged,
        "countries 34 and 41 were not exchanged; the other country files were");
    set(Text::itWasSkipped, "it was skipped");
    set(Text::backupInTheWay, "{file} is in the way");
    set(Text::itIsAFolder, "it is a folder, not a file");
    set(Text::theFileIsMissing, "the file is missing");
    set(Text::cannotBePutOnDisk, "cannot be put on the disk");
    set(Text::noCommandInterpreter, "no command interpreter");
    set(Text::doesNotSayWhether, "it does not say whether \"{fact}\"");
    set(Text::couldNotBeMadeAgain, "could not be made again");
    set(Text::couldNotBeDeletedAgain, "could not be deleted again");
    set(Text::couldNotBeRemoved, "could not be removed");
    set(Text::backupsNotTheInstallers, "its backups are not the ones the installer makes");
    set(Text::linesTheInstallerNeverWrites, "it holds lines the installer never writes");
    set(Text::journalIncompleteBackupMayBeThere,
        "is incomplete, and the backup {file} of the run it tells of may be there: it cannot be "
        "looked at ({reason})");
    set(Text::journalIncompleteBackupThere,
        "is incomplete, yet the backup {file} of the run it tells of is there");
    set(Text::notAnInstallerJournal, "is not a journal of this installer: {reason}");
    set(Text::moveJournalOutOfTheGameFolder,
        "If it came along with a folder copied from elsewhere, move it out of the game folder and "
        "start {program} again.");
    set(Text::journalIncompleteCannotLook,
        "is incomplete, and what its run did cannot be looked at ({reason})");
    set(Text::journalIncompleteRunBegan, "is incomplete, yet the run it tells of had begun");
    set(Text::notAnUninstallerJournal, "is not a journal of this uninstaller");
    set(Text::newCopyNotOnDisk, "its new copy {file} cannot be put on the disk");
    set(Text::newCopyNotCreated, "its new copy {file} cannot be created");
    set(Text::readingFailed, "reading failed");
    set(Text::writingNewCopyFailed, "writing its new copy {file} failed");
    set(Text::fileAsItWasCopyBeside,
        "The file is as it was; its rewritten copy is beside it as {file}.");
    set(Text::fileUnchanged, "The file is unchanged.");
    set(Text::journalLeftNoCountryFileChanged,
        "It is left as it is, and no country file was changed.");
    set(Text::moveJournalOutOfThisFolder,
        "If it came along with a folder copied from elsewhere, move it out of this folder.");
    set(Text::interruptedRecordNotDeleted,
        "is the record of an interrupted run and cannot be deleted");
    set(Text::copyNotDeletedRecordStays,
        "No country file was changed; {file} stays until the copy is deleted.");
    set(Text::replacementNotFinished,
        "The replacement is not finished yet: {file} still lists the files, and their rewritten "
        "copies are kept.");
    set(Text::journalIncompleteFolderUnreadable, "is incomplete, and this folder cannot be read");
    set(Text::journalIncompleteCopyThere, "is incomplete, yet the rewritten copy {file} is there");
    set(Text::notASweepJournal, "is not the journal of a sweep of the country files: {reason}");
    set(Text::linesASweepNeverWrites, "it holds lines a sweep never writes");
    set(Text::namesNoSweepWrites, "it names {live} and {file}, which no sweep writes");
    set(Text::earlierSweepFinishedNow,
        "That is finished now: all {count} files are rewritten once.");
    set(Text::earlierSweepCopiesDeleted,
        "Its copies are deleted, and no country file was changed.");
    set(Text::startKorvelAgain, "Start korvel.exe again to rewrite the files.");
    set(Text::formNotMade, "Pellox-UnInstall.exe could not make its window");
    // Returning the array copies or moves pointers, not characters. The literals live as long as
    // the program, so the pointers stay valid after this function and its lambda, which refers to
    // the local array, are gone. For the same reason nobody may free or write through them. A text
    // built at run time, say from a local std::string, could not be stored this way, since its
    // pointer would dangle once the function returns; changing parts therefore belong in
    // placeholders. Identifiers without a call above leave here as null.
    return t;
}

}  // namespace texts
