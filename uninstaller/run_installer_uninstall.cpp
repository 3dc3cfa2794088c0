#include "uninstaller/run_installer_uninstall.h"

#include <memory>

#include "uninstaller/file_names.h"

namespace uninstaller {
namespace {

// An empty note the installer may write into; a note left by an earlier run is emptied.
void makeEmptyNote(platform::FileSystem& files) {
    if (std::unique_ptr<platform::OutputFile> note =
            files.openForWriting(kInstallerNoteFileName, nullptr)) {
        (void)note->close();  // nothing was written: an empty file either way
    }
}

// The note's text, without the line ends around it; the note is deleted.
std::string takeNote(platform::FileSystem& files) {
    std::string text;
    if (std::unique_ptr<platform::InputFile> note =
            files.openForReading(kInstallerNoteFileName, nullptr)) {
        char buffer[4096];
        for (std::size_t got; (got = note->read(buffer, sizeof buffer)) > 0;) {
            text.append(buffer, got);
        }
    }
    // Best effort: the uninstaller's end deletes a note that stays.
    (void)files.deleteFile(kInstallerNoteFileName);
    const std::size_t first = text.find_first_not_of("\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of("\r\n") + 1 - first);
}

}  // namespace

std::string installerUninstallCommandLine(const std::string& ownFolder) {
    return "\"" + ownFolder + kInstallerFileName + "\" /uninstall";
}

InstallerRun RunInstallerUninstall(platform::Processes& processes, platform::FileSystem& files) {
    InstallerRun run;
    // Only chooses the advice given: a look that fails gives that for a renamed uninstaller.
    run.uninstallerUnderItsName = files.lookAt(kUninstallerFileName).entry == platform::Entry::file;
    makeEmptyNote(files);
    const std::string ownFolder = processes.ownExecutableFolder();
    run.end = processes.runInNewConsoleAndWait(installerUninstallCommandLine(ownFolder), ownFolder);
    run.reason = takeNote(files);
    return run;
}

}  // namespace uninstaller
