#pragma once

// What the uninstaller tells the player in its message box when it changes nothing, or finds
// the traces of an earlier run.
namespace uninstaller::messages {

inline constexpr char kMissingInstaller[] = "FATAL ERROR: missing file \"pellox_06.exe\"";

inline constexpr char kAnotherUninstall[] =
    "Pellox-UnInstall.exe is already running in this folder (it shows no window of its own; the "
    "installer's console window belongs to it). Wait until it has ended. This start changed "
    "nothing.";
inline constexpr char kStartedElsewhere[] =
    "Pellox-UnInstall.exe was started from another folder than the one it lies in (through a "
    "shortcut, say). It removes the patch only from its own folder: start it by double-clicking "
    "it in your Zorvan folder. Nothing was changed.";
inline constexpr char kKorvelRunning[] =
    "korvel is rewriting the country files of this folder. Wait until it has ended, then start "
    "Pellox-UnInstall.exe again. Nothing was changed.";
inline constexpr char kNotPatched[] =
    "The patch is not installed in this folder (there is no file \"quenvar_06.dontdelete\"): "
    "there is nothing to remove. Nothing was changed.";

inline constexpr char kEarlierSweepChangedNothing[] =
    "An earlier run that rewrote the country files of this folder (Country*.sav) was "
    "interrupted before it changed any of them. Its copies are deleted.";
inline constexpr char kEarlierUninstallCutOff[] =
    "An earlier run of Pellox-UnInstall.exe was cut off after the patch was removed from the "
    "game's data. The uninstall now goes on with the patch's flags, badges and programs.";
inline constexpr char kCutOffInstallUndone[] =
    "An install of the patch in this folder had been cut off: pellox_06.exe has undone it, and "
    "the game's files are as they were before it. The patch is not installed, so there is "
    "nothing to remove, and nothing else was changed. To install the patch, start "
    "pellox_06.exe.";
inline constexpr char kEarlierRunCutOffAtItsEnd[] =
    "An earlier run of Pellox-UnInstall.exe removed the patch and was cut off before it could "
    "delete itself. Pellox-UnInstall.exe now deletes itself.";

inline constexpr char kForeignSweepJournal[] =
    "The file \"country_sweep.run\" in this folder was not written by a run of this patch that "
    "Pellox-UnInstall.exe can finish (it is damaged, from another version, or left without the "
    "uninstall it belonged to). It is left as it is, and nothing was changed. If it came along "
    "with a folder copied from elsewhere, move it out of the game folder and start "
    "Pellox-UnInstall.exe again.";
inline constexpr char kKorvelCutOff[] =
    "korvel was cut off in this folder while it rewrote the country files (Country*.sav). "
    "Start korvel.exe in this folder to finish that first, then start Pellox-UnInstall.exe "
    "again. Nothing was changed.";
inline constexpr char kEarlierUninstallCutOffBefore[] =
    "An earlier run of Pellox-UnInstall.exe was cut off before the patch was removed from the "
    "game's data. The uninstall now starts again.";
inline constexpr char kResumingBeforeInstaller[] =
    " That run was an uninstall cut off before the patch was removed from the game's data: the "
    "uninstall now starts again.";

inline constexpr char kRecordNotDeletedStart[] =
    "The patch is removed. Only the uninstaller's own note \"Pellox-UnInstall.run\" could not be "
    "deleted (";
inline constexpr char kRecordNotDeletedEnd[] = "): delete it by hand.";

inline constexpr char kNothingRemoved[] = " Nothing was removed.";
// Before the run changes anything: "<start><path> (<reason>).", nothing removed, the advice.
inline constexpr char kArtMayNotBeChangedStart[] =
    "Your user may not change this picture, or the folder of pictures, that the removal "
    "deletes: ";
inline constexpr char kPictureStuck[] =
    "Only the patch's pictures are not all removed yet: this one could not be deleted or put "
    "back: ";
// "<start><path> (<reason>). <advice>, then start ... again."
inline constexpr char kOwnFileStuck[] = "A file of the patch could not be deleted yet: ";
inline constexpr char kCannotLook[] =
    ". It stopped there, and its next start goes on from where it stopped. Make sure the game "
    "folder can be read (is its drive still there?), then start Pellox-UnInstall.exe again.";
inline constexpr char kStartAgain[] = ", then start Pellox-UnInstall.exe again.";

}  // namespace uninstaller::messages
