#include "installer/reason_for_uninstaller.h"

#include <memory>

#include "exitstatus/exit_status.h"
#include "installer/file_names.h"

namespace installer {

void leaveReasonForUninstaller(platform::FileSystem& files, int status, const std::string& errors) {
    const bool stopped = status == exitstatus::kFailed || status == exitstatus::kRefused;
    // Only into the empty note the uninstaller made: a look that fails leaves the reason out.
    if (!stopped || errors.empty() ||
        files.lookAt(names::kUninstallerNote).entry != platform::Entry::file) {
        return;
    }
    std::unique_ptr<platform::OutputFile> note =
        files.openForWriting(names::kUninstallerNote, nullptr);
    if (note != nullptr) {
        note->write(errors.data(), errors.size());
        // Best effort: the reason was shown in this window already; the note only repeats it.
        (void)note->close();
    }
}

}  // namespace installer
