#include "installer/reason_for_uninstaller.h"

#include <memory>
#include <string>

#include "exitstatus/exit_status.h"
#include "filenames/shared_names.h"
#include "installer/file_names.h"

namespace installer {

void leaveOutcomeForUninstaller(platform::FileSystem& files, int status,
                                journal::InstallerOutcome outcome) {
    const bool stopped = status == exitstatus::kFailed || status == exitstatus::kRefused;
    // Only into the empty note the uninstaller made: a look that fails leaves the reason out.
    if (!stopped || files.lookAt(filenames::kInstallerNote).entry != platform::Entry::file) {
        return;
    }
    if (outcome.folder == journal::InstallerOutcome::Folder::unknown &&
        status == exitstatus::kRefused) {
        outcome.folder = journal::InstallerOutcome::Folder::unchanged;
    }
    std::unique_ptr<platform::OutputFile> note =
        files.openForWriting(filenames::kInstallerNote, nullptr);
    if (note != nullptr) {
        const std::string text = journal::outcomeNoteText(outcome);
        note->write(text.data(), text.size());
        // Best effort: the reason was shown in this window already; without the note the
        // uninstaller says it in general words.
        (void)note->close();
    }
}

}  // namespace installer
