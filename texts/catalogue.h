#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/language.h"

// Every text of ours the player reads, in one catalogue per language (english.cpp, german.cpp).
// The texts the game's players have always seen from these programs stay in the programs, in
// English in both languages. A value stands in a text as a placeholder: {file}, {reason}, ...
namespace texts {

enum class Text {
    // What the folder is now, and what nothing of.
    nothingChanged,
    nothingRemoved,
    folderAsBefore,
    folderAsBeforePatchStillInstalled,
    undoStopped,
    cleanUpStopped,
    patchIsInstalled,
    patchIsRemoved,
    gameFolderInOrder,
    patchStillInstalled,
    undoStoppedForUninstaller,
    // What to do, by the cause of a failure; {program} is the program to start then.
    adviceDiskFull,
    adviceInUse,
    adviceReadOnly,
    adviceAccessDenied,
    adviceNotFound,
    adviceAlreadyExists,
    adviceFolder,
    adviceOther,
    // What failed, after "<file>: ".
    cannotBeLookedAt,
    isThereButCannotBeRead,
    cannotBeWritten,
    folderMayNotBeChanged,
    fileMayNotBeReplaced,
    folderNotMade,
    interpreterDidNotMake,
    interpreterDidNotMove,
    notMovedTo,
    fileInTheWay,
    couldNotBeDeleted,
    inUseOrProtected,
    cannotBeOpenedForWriting,
    cannotBeOpenedForReading,
    isMissing,
    isAFolder,
    couldNotBeWritten,
    couldNotBeWrittenCompletely,
    couldNotBeSetAside,
    couldNotBeRead,
    cannotBeDeleted,
    couldNotBeLookedAt,
    cannotBeCreated,
    cannotBeRead,
    couldNotBeStarted,
    theGameFolder,
    // The installer.
    anotherInstallerRun,
    staleBackup,
    compareBackup,
    notEnoughSpace,
    earlierRunUndone,
    earlierRunFinished,
    earlierRunChangedNothing,
    startInstallAgain,
    startUninstallAgain,
    uninstallGoesOnAfterKey,
    journalLeftAsItIs,
    uninstallGoingOnForInstaller,
    uninstallerCutOffForInstaller,
    readOnlyNotGivenBack,
    titleInstalling,
    titleRemoving,
    // The uninstaller.
    anotherUninstall,
    startedElsewhere,
    korvelRunning,
    notPatched,
    earlierSweepChangedNothing,
    earlierUninstallCutOff,
    cutOffInstallUndone,
    earlierRunCutOffAtItsEnd,
    foreignSweepJournal,
    korvelCutOff,
    earlierUninstallCutOffBefore,
    resumingBeforeInstaller,
    recordNotDeleted,
    artMayNotBeChanged,
    pictureStuck,
    ownFileStuck,
    cannotLook,
    gameDataDone,
    installerNotStarted,
    uninstallerRenamed,
    installerRefused,
    installerFailed,
    installerGaveNoReason,
    fixWhatItsWindowNamed,
    installerRecovered,
    installerCutOff,
    installerEndedPatchStays,
    // The country file rewriter.
    sweepCopiesDeleted,
    noCountryFileChanged,
    thisFolder,
    folderMayNotBeChangedInIt,
    cannotBeReplaced,
    copyInTheWay,
    sweepRecordNotWritten,
    sweepNotYetChanged,
    sweepHalfReplaced,
    sweepRecordNotDeleted,
    sweepRecordLeft,
    // korvel.
    anotherSweep,
    uninstallGoingOnForKorvel,
    uninstallersSweepAloneForKorvel,
    korvelCannotWork,
    korvelFailed,
    earlierSweepFinished,
    korvelRunsOnce,
    earlierSweepUndone,
    titleKorvel,
    count
};

// The text in the player's language, chosen once per run.
const char* say(Text text);
// The text with its placeholders filled: say(Text::x, {{"file", name}}).
std::string say(Text text,
                std::initializer_list<std::pair<std::string_view, std::string_view>> values);

// The text in a given language, for the test that keeps the catalogues alike.
const char* textIn(platform::Language language, Text text);

}  // namespace texts
