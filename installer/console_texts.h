#pragma once

// The installer's console texts, exactly as users have always seen them.
namespace installer::texts {

inline constexpr char kEditorMissing[] =
    "Zorvan-Editor wasn't found. That means you haven't installed the editor or this patch was "
    "not placed in the Zorvan-Folder. Patch will not be installed.";
inline constexpr char kBetaPatchFound[] =
    "Beta Patch found. Please uninstall the Betapatch first. Therefor you need the "
    "Betapatch-Installer.";
inline constexpr char kPatch2005Found[] =
    "Patch for Zorvan 2005 found. Please uninstall the Zorvan2005 patch first. Therefor you need "
    "the Zorvan 2005 patch-Installer.";
inline constexpr char kExecuteAgain[] =
    "After uninstallation, execute this patch again to install it.";
inline constexpr char kAlreadyInstalled[] = "Patch is already installed. Aborting installation.";
inline constexpr char kHowToUninstall[] =
    "To uninstall the patch please execute the file \"Pellox-UnInstall.exe\".";
// Ends with two line ends of its own; nothing is added.
inline constexpr char kInstallNotice[] =
    "ATTENTION: Before installing new database updates or game updates you have to uninstall this "
    "patch by executing the file \"Pellox-UnInstall.exe\". Otherwise your database will be "
    "corrupt. After installing the updates this patch can be installed again.\r\n\r\n";
// The steps' dots follow on the same line.
inline constexpr char kPleaseWait[] =
    "This will take some time. Please wait until the window closes...";

// What a run that keeps the game folder whole says when it cannot go on, or finds the traces of
// one that was interrupted.
inline constexpr char kAnotherRun[] =
    "Another run of pellox_06.exe is going on in this folder. Nothing was changed; wait until "
    "its window has closed.";
inline constexpr char kNothingChanged[] = "Nothing was changed.";
inline constexpr char kFolderAsBefore[] = "The game folder is as it was before this run.";
inline constexpr char kUndoStopped[] =
    "The game folder is not yet completely as it was; pellox_06.exe finishes putting it back "
    "when it is started again.";
inline constexpr char kCleanUpStopped[] =
    "The patch's work is done, but the file named above is left; pellox_06.exe finishes the "
    "clean-up when it is started again.";
inline constexpr char kEarlierRunUndone[] =
    "An earlier run of pellox_06.exe in this folder was interrupted. It has been undone: the "
    "game folder is as it was before that run.";
inline constexpr char kEarlierRunFinished[] =
    "An earlier run of pellox_06.exe in this folder was interrupted while it deleted its "
    "backups. That is done now.";
inline constexpr char kEarlierRunChangedNothing[] =
    "An earlier run of pellox_06.exe in this folder was interrupted before it changed anything. "
    "Its record has been removed.";
inline constexpr char kStartInstallAgain[] = "Start pellox_06.exe again to install the patch.";
inline constexpr char kStartUninstallAgain[] =
    "The patch is still installed; start Pellox-UnInstall.exe again to remove it.";
inline constexpr char kPatchIsInstalled[] = "The patch is installed.";
inline constexpr char kPatchIsRemoved[] = "The patch is removed.";
// After a journal that no run of this installer wrote: what the player can do.
inline constexpr char kJournalLeftAsItIs[] =
    "It is left as it is, and nothing was changed. If it came along with a folder copied from "
    "elsewhere, move it out of the game folder and start pellox_06.exe again. If pellox_06.exe "
    "was cut off in this folder, the game's files may be half changed: restore the game folder "
    "from a copy you keep, or install the game anew.";
// What the user may not change, found before the run changes anything: "<folder or file>:
// <text>: <the system's reason>", then the rights advice.
inline constexpr char kTheGameFolder[] = "The game folder";
inline constexpr char kFolderMayNotBeChanged[] =
    "your user may not make, rename or delete files in this folder";
inline constexpr char kFileMayNotBeReplaced[] = "your user may not replace this file";
// What the command interpreter was asked to do and did not: "<folder or file>: <text>: <why>".
inline constexpr char kFolderNotMade[] = "could not be made";
inline constexpr char kInterpreterDidNotMake[] = "the command interpreter's md did not make it";
inline constexpr char kInterpreterDidNotMove[] = "the command interpreter's move did not move it";
inline constexpr char kFileInTheWay[] = "a file of that name is in the way";
inline constexpr char kCouldNotBeDeleted[] = "could not be deleted";
// After a complete run, for a game file that had the attribute: "warning: <file>: <text>: <why>".
inline constexpr char kReadOnlyNotGivenBack[] =
    "its read-only attribute could not be given back (the file itself is complete; set the "
    "attribute again in its Properties in Windows Explorer)";
// While an uninstall goes on, or one was cut off: the patch is not installed over it.
inline constexpr char kUninstallGoingOn[] =
    "Pellox-UnInstall.exe is removing the patch from this folder, or was cut off while it did. "
    "Nothing was changed. Wait until it has ended, or start Pellox-UnInstall.exe to finish it, "
    "then start pellox_06.exe again.";
// An uninstall of the uninstaller's, cut off: it alone finishes it.
inline constexpr char kUninstallerCutOff[] =
    "Pellox-UnInstall.exe was cut off while it removed the patch from this folder. Nothing was "
    "changed. Start Pellox-UnInstall.exe to finish it.";

}  // namespace installer::texts
