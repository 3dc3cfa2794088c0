#include "uninstaller/unit1.h"

#include <string>

#include "rewriter/country_file_rewriter.h"
#include "rewriter/progress_sink.h"
#include "uninstaller/art_file_removal.h"
#include "uninstaller/file_names.h"
#include "uninstaller/run_installer_uninstall.h"
#include "uninstaller/self_delete_batch.h"

namespace uninstaller {
namespace {

// The uninstaller has no console: the sweep's progress goes nowhere.
class IgnoringProgressSink : public rewriter::ProgressSink {
  public:
    void ReportFileStart(const std::string&) override {}
    void ReportFileResult(const std::string&) override {}
};

}  // namespace

TForm1::TForm1(platform::Platform& system, platform::HiddenForm& form)
    : system_(system), form_(form) {
    form_.setCloseHandler([this] { FormClose(); });
}

void TForm1::FormCreate() {
    // Without the installer nothing can be undone: change nothing, not even the caption.
    if (!system_.files.isFile(kInstallerFileName)) {
        system_.console.showMessage(kMissingInstallerMessage);
        form_.requestEnd();
        return;
    }

    form_.setCaption(kCaptionSearching);
    IgnoringProgressSink progress;
    rewriter::SweepCountryFiles(system_.files, progress);

    form_.setCaption(kCaptionRunningInstaller);
    RunInstallerUninstall(system_.processes);

    form_.setCaption(kCaptionDeletingArt);
    DeleteArtFiles(system_.files);

    form_.setCaption(kCaptionDone);
    form_.close();
}

void TForm1::FormClose() {
    WriteSelfDeleteBatch(system_.files);
    system_.processes.startBatchFileDetached(kSelfDeleteBatchFileName, form_.windowHandle());
    form_.requestEnd();
}

}  // namespace uninstaller
