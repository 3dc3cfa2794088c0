#include "installer/reason_for_uninstaller.h"

#include <memory>

#include "exitstatus/exit_status.h"
#include "installer/file_names.h"

namespace installer {

void leaveReasonForUninstaller(platform::FileSystem& files, int status, const std::string& errors) {
    const bool stopped = status == exitstatus::kFailed || status == exitstatus::kRefused;
    if (!stopped || errors.empty() || !files.isFile(names::kUninstallerNote)) {
        return;
    }
    std::string why;
    std::unique_ptr<platform::OutputFile> note =
        files.openForWriting(names::kUninstallerNote, &why);
    if (note != nullptr) {
        note->write(errors.data(), errors.size());
        note->close();
    }
}

}  // namespace installer
