#pragma once

#include <string>

// The uninstaller's one decision: what a start does next, from what it finds in the folder. Its
// own journal tells its phase; the installer's marker and journal tell whether the installer's
// uninstall (the child run the journal names) is complete; a sweep's journal tells whose sweep
// was cut off. Nothing is worked out from files another program may have left. The table of
// journal/STATES.md states the same decision as rows; its test checks the one against the other.
namespace uninstaller {

struct FolderFacts {
    enum class OwnJournal { none, ours, notOurs, unreadable };
    enum class SweepJournal { none, ours, korvels, notOurs, unreadable };
    // patched: the marker, no installer journal; uninstallJournal: an uninstall of the installer
    // was cut off, so the patch is there until it is finished; installJournal: any other run of
    // the installer was cut off (an install, or one cut short before it said which), so the
    // patch is there only if that run is finished; unpatched: neither marker nor journal.
    enum class GameData { patched, uninstallJournal, installJournal, unpatched };

    OwnJournal own = OwnJournal::none;
    SweepJournal sweep = SweepJournal::none;
    GameData data = GameData::patched;
    bool installerPresent = true;
    bool batchFilePresent = false;
    // For a journal that cannot be read: what the player reads. No input of the decision.
    std::string unreadableJournal;
};

// Whether the data holds a journal of the installer: a run of it cut off, not yet put right.
inline bool HoldsInstallerJournal(FolderFacts::GameData data) {
    return data == FolderFacts::GameData::uninstallJournal ||
           data == FolderFacts::GameData::installJournal;
}

enum class NextStep {
    stopOnUnreadableJournal,  // a journal of ours or of a sweep that cannot be read: nothing
                              // is changed, and the start after the cause is fixed goes on
    refuseOwnJournal,         // a journal of that name that this uninstaller did not write
    refuseSweepJournal,     // a sweep journal that no sweep of ours wrote, or one without its owner
    refuseKorvelsSweep,     // korvel was cut off: korvel finishes its own run first
    missingInstaller,       // nothing can be undone without it
    notPatched,             // nothing to remove
    startBatchFile,         // a run cut off between its journal's end and its batch file
    uninstall,              // a fresh run: journal, sweep copies, the installer, the rest
    resumeBeforeInstaller,  // cut off before the installer's uninstall was complete: the
                            // sweep's copies go, and the run goes on from the installer
    finishAfterInstaller,   // cut off after it: the sweep is finished, then the rest
    putRightCutOffInstall,  // the installer puts its cut-off install right before anything of
                            // ours is made; only a game patched after it is then uninstalled
};

NextStep DecideNextStep(const FolderFacts& facts);

}  // namespace uninstaller
