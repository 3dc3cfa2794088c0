#include "uninstaller/unit1.h"

#include <memory>
#include <optional>
#include <string>

#include "rewriter/country_file_rewriter.h"
#include "rewriter/interrupted_sweep.h"
#include "rewriter/prepared_sweep.h"
#include "rewriter/progress_sink.h"
#include "runrecord/exit_status.h"
#include "uninstaller/art_file_removal.h"
#include "uninstaller/file_names.h"
#include "uninstaller/folder_locks.h"
#include "uninstaller/installer_outcome.h"
#include "uninstaller/run_installer_uninstall.h"
#include "uninstaller/self_delete_batch.h"
#include "uninstaller/uninstall_error.h"
#include "uninstaller/uninstall_record.h"

namespace uninstaller {
namespace {

using rewriter::InterruptedSweep;

const char kGameDataDone[] = "The patch is removed from the game's data. ";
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
    return UninstallError(before + error.what() + after + " " +
                          rewriter::WhatToDoAbout(error.kind()) + messages::kStartAgain);
}

InterruptedSweep finishInterruptedSweep(platform::FileSystem& files) {
    try {
        return rewriter::FinishInterruptedSweep(files);
    } catch (const rewriter::RewriteError& error) {
        throw sweepFailure("", error);
    }
}

bool leftoverNewCopies(platform::FileSystem& files) {
    std::unique_ptr<platform::DirectoryListing> listing = files.listDirectory("Country*.sav.new");
    std::string name;
    return listing != nullptr && listing->next(name);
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
    // Held until the program ends, so a second start in this folder is refused meanwhile.
    FolderLocks locks;
    const std::string refusal = TakeOwnFolder(system_, locks);
    if (!refusal.empty()) {
        endWithMessage(refusal, runrecord::kRefused, platform::MessageKind::warning);
        return;
    }

    // Before anything else: a sweep interrupted while it replaced files is finished, never
    // repeated (a second sweep would exchange the clubs back).
    const InterruptedSweep earlier = finishInterruptedSweep(files);
    // A run of ours cut off after the installer's complete uninstall goes on from there, whether
    // its sweep tells so or its own record (the installer may be gone by now).
    const bool installerDone = InstallerUninstallComplete(files);
    const bool pastTheInstaller = installerDone && UninstallPastTheInstallerRecorded(files);
    if (earlier.found != InterruptedSweep::Found::none) {
        std::string message = earlier.found == InterruptedSweep::Found::finished
                                  ? messages::kEarlierSweepFinished
                                  : messages::kEarlierSweepChangedNothing;
        // Our own sweep runs only after the installer's complete uninstall.
        if (pastTheInstaller ||
            (installerDone && earlier.program == rewriter::kUninstallerProgram)) {
            system_.console.showMessage(message + messages::kResumingUninstall, kInformation);
            resumeAfterTheInstaller(earlier);
            return;
        }
        system_.console.showMessage(message, kInformation);
    }
    if (pastTheInstaller) {
        system_.console.showMessage(messages::kEarlierUninstallCutOff, kInformation);
        InterruptedSweep cutOff;
        // Rewritten copies still waiting: the sweep had not begun. None: it had ended, or the
        // run needed none.
        cutOff.found = leftoverNewCopies(files) ? InterruptedSweep::Found::changedNothing
                                                : InterruptedSweep::Found::finished;
        resumeAfterTheInstaller(cutOff);
        return;
    }

    // Only the end of a complete run writes the batch file, and the batch file deletes itself:
    // left in an unpatched folder, it tells of a run cut off just before it started it.
    if (installerDone && files.isFile(kSelfDeleteBatchFileName)) {
        system_.console.showMessage(messages::kEarlierRunCutOffAtItsEnd, kInformation);
        form_.setCaption(kCaptionDone);
        form_.close();
        return;
    }

    // Without the installer nothing can be undone: change nothing, not even the caption.
    if (!files.isFile(kInstallerFileName)) {
        endWithMessage(kMissingInstallerMessage, runrecord::kCompleted,
                       platform::MessageKind::error);
        return;
    }
    // An unfinished run of the installer counts as patched: the installer finishes or undoes it
    // first, whatever it is asked, and installs nothing then.
    if (installerDone) {
        // Copies of our sweep left in an unpatched folder: a run of ours was cut off after the
        // installer's complete uninstall and before its sweep kept a record. The copies were
        // made before that uninstall and no file was replaced: the sweep is done afresh.
        if (leftoverNewCopies(files)) {
            system_.console.showMessage(
                std::string(messages::kEarlierSweepChangedNothing) + messages::kResumingUninstall,
                kInformation);
            InterruptedSweep cutOff;
            cutOff.found = InterruptedSweep::Found::changedNothing;
            resumeAfterTheInstaller(cutOff);
            return;
        }
        endWithMessage(messages::kNotPatched, runrecord::kRefused, kInformation);
        return;
    }

    // The rewritten copies are made before the installer runs, and take the files' places only
    // after its complete uninstall: a file in the way stops the run while nothing is changed.
    form_.setCaption(kCaptionSearching);
    IgnoringProgressSink progress;
    std::optional<rewriter::PreparedSweep> sweep;
    if (earlier.found != InterruptedSweep::Found::finished) {
        try {
            sweep.emplace(files, progress);
        } catch (const rewriter::RewriteError& error) {
            throw sweepFailure("", error, messages::kNothingRemoved);
        }
    }

    form_.setCaption(kCaptionRunningInstaller);
    const InstallerRun installer = RunInstallerUninstall(system_.processes, files);
    if (!InstallerUninstallComplete(files)) {
        if (sweep) {
            sweep->Discard();
        }
        endWithMessage(IncompleteUninstallMessage(installer), runrecord::kFailed,
                       platform::MessageKind::error);
        return;
    }
    RecordUninstallPastTheInstaller(files, false);
    if (sweep) {
        try {
            sweep->Commit(rewriter::kUninstallerProgram);
        } catch (const rewriter::RewriteError& error) {
            throw sweepFailure(kGameDataDone, error);
        }
    }
    finishUninstall();
}

void TForm1::resumeAfterTheInstaller(const InterruptedSweep& earlier) {
    RecordUninstallPastTheInstaller(system_.files, true);
    if (earlier.found == InterruptedSweep::Found::changedNothing) {
        IgnoringProgressSink progress;
        try {
            rewriter::SweepCountryFiles(system_.files, progress, rewriter::kUninstallerProgram);
        } catch (const rewriter::RewriteError& error) {
            throw sweepFailure(kGameDataDone, error);
        }
    }
    finishUninstall();
}

void TForm1::finishUninstall() {
    form_.setCaption(kCaptionDeletingArt);
    DeleteArtFiles(system_.files, BadgesToDelete(system_.files));

    form_.setCaption(kCaptionDone);
    form_.close();
}

void TForm1::FormClose() {
    WriteSelfDeleteBatch(system_.files);
    // The last change of ours before the batch file's: a start after this finds an unpatched
    // game, as it should. The batch file deletes this program: a record it cannot delete would
    // stay for good, so the player is told.
    const platform::Status removed = RemoveUninstallRecord(system_.files);
    if (!removed) {
        system_.console.showMessage(std::string(messages::kRecordNotDeletedStart) + removed.why +
                                        messages::kRecordNotDeletedEnd,
                                    platform::MessageKind::warning);
        exitCode_ = runrecord::kCompletedWithWarnings;
    }
    system_.processes.startBatchFileDetached(kSelfDeleteBatchFileName, form_.windowHandle());
    form_.requestEnd();
}

}  // namespace uninstaller
