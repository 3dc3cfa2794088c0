#include "uninstaller/unit1.h"

#include <memory>
#include <optional>
#include <string>

#include "exitstatus/exit_status.h"
#include "filenames/shared_names.h"
#include "rewriter/country_file_rewriter.h"
#include "rewriter/interrupted_sweep.h"
#include "rewriter/prepared_sweep.h"
#include "rewriter/progress_sink.h"
#include "texts/catalogue.h"
#include "texts/sentence.h"
#include "uninstaller/art_file_removal.h"
#include "uninstaller/file_names.h"
#include "uninstaller/folder_facts.h"
#include "uninstaller/folder_locks.h"
#include "uninstaller/installer_outcome.h"
#include "uninstaller/next_step.h"
#include "uninstaller/own_files_removal.h"
#include "uninstaller/run_installer_uninstall.h"
#include "uninstaller/self_delete_batch.h"
#include "uninstaller/uninstall_error.h"

namespace uninstaller {
namespace {

using rewriter::InterruptedSweep;

using texts::say;
using texts::Text;

std::string gameDataDone() {
    return std::string(say(Text::gameDataDone)) + " ";
}
std::string toDo(platform::ErrorKind kind) {
    return texts::advice(kind, texts::Program::uninstaller);
}
constexpr platform::MessageKind kInformation = platform::MessageKind::information;

// The uninstaller has no console: the sweep's progress goes nowhere.
class IgnoringProgressSink : public rewriter::ProgressSink {
  public:
    void ReportFileStart(const std::string&) override {}
    void ReportFileResult(const std::string&) override {}
};

// A failure of the country file rewriter, with what to do about it. `before` and `after` say
// what the run had done by then.
UninstallError sweepFailure(const std::string& before, const rewriter::RewriteError& error,
                            const std::string& after = "") {
    return UninstallError(before + error.what() + after + " " + toDo(error.kind()));
}

// Our own sweep's journal, cut off: before the installer's complete uninstall its copies go,
// after it they take their files' names (made anew first unless they were marked complete).
InterruptedSweep finishOwnSweep(platform::FileSystem& files, bool afterTheInstaller) {
    try {
        return rewriter::FinishInterruptedSweep(files, rewriter::kUninstallerProgram,
                                                afterTheInstaller);
    } catch (const rewriter::RewriteError& error) {
        throw sweepFailure(afterTheInstaller ? gameDataDone() : "", error);
    }
}

// The journal goes with a run that changed nothing, but only once its sweep's journal is gone
// too: alone, that would tell of nobody's run, and no start would finish it.
// A look that fails keeps the journal, which is never wrong: the next start goes on from it.
void endRunThatChangedNothing(platform::FileSystem& files) {
    const platform::Look sweep = files.lookAt(filenames::kCountrySweepRecord);
    if (sweep.status && sweep.entry == platform::Entry::nothing) {
        (void)RemoveUninstallRecord(files);  // one that stays is finished by the next start
    }
}

// Whether the game holds the patch as the installer starts: installed, or an uninstall of it
// cut off. An unpatched game after the installer then tells of its complete uninstall; after
// it put right a cut-off install, of a game that never held the patch.
bool patchBeforeTheInstaller(platform::FileSystem& files) {
    const FolderFacts::GameData data = ReadGameData(files);
    return data == FolderFacts::GameData::patched ||
           data == FolderFacts::GameData::uninstallJournal;
}

}  // namespace

TForm1::TForm1(platform::Platform& system, platform::HiddenForm& form)
    : system_(system), form_(form) {
    form_.setCloseHandler([this] { FormClose(); });
}

void TForm1::endWithMessage(const std::string& message, int exitCode, platform::MessageKind kind) {
    system_.console.showMessage(message, kind);
    exitCode_ = exitCode;
    form_.requestEnd();
}

void TForm1::FormCreate() {
    platform::FileSystem& files = system_.files;
    // Held until the batch file starts, so a second start in this folder is refused meanwhile.
    const std::string refusal = TakeOwnFolder(system_, locks_);
    if (!refusal.empty()) {
        endWithMessage(refusal, exitstatus::kRefused, platform::MessageKind::warning);
        return;
    }

    const UninstallRecord own = ReadUninstallRecord(files);
    const FolderFacts facts = ReadFolderFacts(files, own);
    switch (DecideNextStep(facts)) {
        case NextStep::stopOnUnreadableJournal:
            endWithMessage(facts.unreadableJournal, exitstatus::kFailed,
                           platform::MessageKind::error);
            return;
        case NextStep::refuseOwnJournal:
            endWithMessage(own.problem, exitstatus::kRefused, platform::MessageKind::warning);
            return;
        case NextStep::refuseSweepJournal:
            endWithMessage(say(Text::foreignSweepJournal), exitstatus::kRefused,
                           platform::MessageKind::warning);
            return;
        case NextStep::refuseKorvelsSweep:
            endWithMessage(say(Text::korvelCutOff), exitstatus::kRefused,
                           platform::MessageKind::warning);
            return;
        case NextStep::missingInstaller:
            // Without the installer nothing can be undone: change nothing, not even the caption.
            endWithMessage(kMissingInstallerMessage, exitstatus::kCompleted,
                           platform::MessageKind::error);
            return;
        case NextStep::notPatched:
            endWithMessage(say(Text::notPatched), exitstatus::kRefused, kInformation);
            return;
        case NextStep::startBatchFile:
            system_.console.showMessage(say(Text::earlierRunCutOffAtItsEnd), kInformation);
            form_.setCaption(kCaptionDone);
            form_.close();
            return;
        case NextStep::uninstall:
            uninstall(nullptr);
            return;
        case NextStep::putRightCutOffInstall:
            putRightCutOffInstall();
            return;
        case NextStep::resumeBeforeInstaller: {
            const InterruptedSweep earlier = finishOwnSweep(files, false);
            if (earlier.found != InterruptedSweep::Found::none) {
                system_.console.showMessage(std::string(say(Text::earlierSweepChangedNothing)) +
                                                " " + say(Text::resumingBeforeInstaller),
                                            kInformation);
            } else {
                system_.console.showMessage(say(Text::earlierUninstallCutOffBefore), kInformation);
            }
            uninstall(&own);
            return;
        }
        case NextStep::finishAfterInstaller:
            finishOwnSweep(files, true);
            system_.console.showMessage(say(Text::earlierUninstallCutOff), kInformation);
            finishUninstall(own.badgesToDelete);
            return;
    }
}

namespace {

// What stands in the way of the pictures' removal, said by its kind, as the advice is.
Text artObstacleText(platform::ErrorKind kind) {
    switch (kind) {
        case platform::ErrorKind::accessDenied:
            return Text::artMayNotBeChanged;
        case platform::ErrorKind::folder:
            return Text::artIsAFolder;
        default:
            return Text::artCannotBeChanged;
    }
}

}  // namespace

void TForm1::uninstall(const UninstallRecord* earlier) {
    platform::FileSystem& files = system_.files;
    // The pictures go last: a right missing there is found while nothing is changed.
    if (const ArtObstacle obstacle = ArtFileThatMayNotBeChanged(files); !obstacle.named.empty()) {
        endWithMessage(say(artObstacleText(obstacle.why.kind),
                           {{"file", texts::endSentence(obstacle.named)}}) +
                           " " + say(Text::nothingRemoved) + " " + toDo(obstacle.why.kind),
                       exitstatus::kRefused, platform::MessageKind::warning);
        return;
    }
    // The journal comes first: from here on no other start changes the folder, and a start after
    // a cut-off goes on from it.
    std::vector<std::string> badges;
    if (earlier != nullptr) {
        badges = earlier->badgesToDelete;
    } else {
        badges = BadgesWithoutSavedCopy(files);
        platform::Status failure;
        if (!CreateUninstallRecord(files, badges, &failure)) {
            endWithMessage(texts::sentence({filenames::kUninstallerRecord,
                                            say(Text::cannotBeWritten), texts::reasonOf(failure),
                                            say(Text::nothingRemoved), toDo(failure.kind)}),
                           exitstatus::kFailed, platform::MessageKind::error);
            return;
        }
    }

    // The rewritten copies are made before the installer runs, and take the files' places only
    // after its complete uninstall: a file in the way stops the run while nothing is changed.
    form_.setCaption(kCaptionSearching);
    IgnoringProgressSink progress;
    std::optional<rewriter::PreparedSweep> sweep;
    try {
        sweep.emplace(files, progress, rewriter::kUninstallerProgram);
        // Once our journal says the installer's uninstall is complete, only the copies can
        // finish the sweep: their names are on the disk, and the sweep's journal says so, before
        // the installer runs. Copies without that mark are made anew by the start that finishes.
        if (const platform::Status synced = files.syncFolder("."); !synced) {
            throw rewriter::RewriteError(
                texts::sentence({say(Text::theGameFolder), say(Text::cannotBePutOnDisk),
                                 texts::reasonOf(synced), "", ""}),
                synced.kind);
        }
        sweep->MarkCopiesMade();
    } catch (const rewriter::RewriteError& error) {
        sweep.reset();  // its copies and journal go first: alone, ours tells of no run
        endRunThatChangedNothing(files);
        throw sweepFailure("", error, std::string(" ") + say(Text::nothingRemoved));
    }
    // Once the installer may have run, only our journal can tell whether the copies go or take
    // their files' places: a run that stops early leaves them to the next start.
    sweep->LeaveIfAbandoned();

    form_.setCaption(kCaptionRunningInstaller);
    const bool itsJournalBefore = HoldsInstallerJournal(ReadGameData(files));
    bool patchWasThere = patchBeforeTheInstaller(files);
    InstallerRun installer = RunInstallerUninstall(system_.processes, files);
    // An installer that found a run of its own cut off puts that right first, and nothing else:
    // when that left the patch installed, it is asked once more. Its journal gone and the patch
    // there tell it, whatever its exit code: a window closed at its last pause leaves none of ours.
    if (itsJournalBefore && ReadGameData(files) == FolderFacts::GameData::patched) {
        patchWasThere = patchBeforeTheInstaller(files);
        installer = RunInstallerUninstall(system_.processes, files);
    }
    if (const FolderFacts::GameData after = ReadGameData(files);
        after != FolderFacts::GameData::unpatched) {
        sweep->Discard();
        endRunThatChangedNothing(files);
        endWithMessage(IncompleteUninstallMessage(installer, after), exitstatus::kFailed,
                       platform::MessageKind::error);
        return;
    }
    // Unpatched now, and the patch was never there: the installer undid a cut-off install
    // instead of removing anything, and nothing of the uninstall is to follow.
    if (!patchWasThere) {
        sweep->Discard();
        endRunThatChangedNothing(files);
        endWithMessage(say(Text::cutOffInstallUndone), exitstatus::kRecovered, kInformation);
        return;
    }
    try {
        sweep->Commit();
    } catch (const rewriter::RewriteError& error) {
        throw sweepFailure(gameDataDone(), error);
    }
    finishUninstall(badges);
}

void TForm1::putRightCutOffInstall() {
    platform::FileSystem& files = system_.files;
    form_.setCaption(kCaptionRunningInstaller);
    const InstallerRun installer = RunInstallerUninstall(system_.processes, files);
    const FolderFacts::GameData after = ReadGameData(files);
    switch (after) {
        case FolderFacts::GameData::unpatched:
            endWithMessage(say(Text::cutOffInstallUndone), exitstatus::kRecovered, kInformation);
            return;
        case FolderFacts::GameData::patched:
            // The install had reached its end and only its clean-up was finished: the patch is
            // there, and is removed as the player asked.
            uninstall(nullptr);
            return;
        case FolderFacts::GameData::uninstallJournal:
        case FolderFacts::GameData::installJournal:
            break;
    }
    endWithMessage(IncompleteUninstallMessage(installer, after), exitstatus::kFailed,
                   platform::MessageKind::error);
}

void TForm1::finishUninstall(const std::vector<std::string>& badgesToDelete) {
    form_.setCaption(kCaptionDeletingArt);
    const std::string stuck = DeleteArtFiles(system_.files, badgesToDelete);
    if (!stuck.empty()) {
        // The journal stays: the next start goes on with the pictures.
        endWithMessage(say(Text::pictureStuck, {{"file", texts::endSentence(stuck)}}),
                       exitstatus::kFailed, platform::MessageKind::error);
        return;
    }
    // The journal stays for a file of ours that stays too, as for a picture: the next start
    // deletes it.
    if (const std::optional<StuckFile> left = DeleteOwnFiles(system_.files)) {
        endWithMessage(
            say(Text::ownFileStuck,
                {{"file", left->path},
                 {"reason", texts::reasonOf(left->why)},
                 {"advice", texts::advice(left->why.kind, texts::Program::uninstaller)}}),
            exitstatus::kFailed, platform::MessageKind::error);
        return;
    }
    // An installer cut off together with an earlier run of this one may have left its lock file,
    // which no start would take away once the installer is gone: taken and given back, it goes.
    (void)system_.files.lockExclusively(filenames::kInstallerLock);

    form_.setCaption(kCaptionDone);
    form_.close();
}

void TForm1::FormClose() {
    WriteSelfDeleteBatch(system_.files);
    // The last change of ours before the batch file's: a start after this finds an unpatched
    // game, as it should. The batch file deletes this program: a journal it cannot delete would
    // stay for good, so the player is told.
    const platform::Status removed = RemoveUninstallRecord(system_.files);
    if (!removed) {
        system_.console.showMessage(
            say(Text::recordNotDeleted, {{"reason", texts::reasonOf(removed)}}),
            platform::MessageKind::warning);
        exitCode_ = exitstatus::kCompletedWithWarnings;
    }
    // The lock files go before the batch file starts: a run killed after that moment would
    // leave them for good, as nothing of ours comes after the batch file.
    locks_ = FolderLocks{};
    const platform::Status started =
        system_.processes.startBatchFileDetached(kSelfDeleteBatchFileName, form_.windowHandle());
    if (!started) {
        // Only this program and its batch file are left of the patch.
        system_.console.showMessage(
            texts::sentence({kSelfDeleteBatchFileName, say(Text::couldNotBeStarted),
                             texts::reasonOf(started), say(Text::patchIsRemoved),
                             say(Text::deleteUninstallerByHand)}),
            platform::MessageKind::warning);
        exitCode_ = exitstatus::kCompletedWithWarnings;
    }
    form_.requestEnd();
}

}  // namespace uninstaller
