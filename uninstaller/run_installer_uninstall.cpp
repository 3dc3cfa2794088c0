#include "uninstaller/run_installer_uninstall.h"

#include <memory>

#include "filenames/shared_names.h"
#include "uninstaller/file_names.h"

namespace uninstaller {
namespace {

// An empty note the installer may write into; a note left by an earlier run is emptied.
void makeEmptyNote(platform::FileSystem& files) {
    if (std::unique_ptr<platform::OutputFile> note =
            files.openForWriting(filenames::kInstallerNote, nullptr)) {
        (void)note->close();  // nothing was written: an empty file either way
    }
}

// What the note says, read as outside input: no more than its bound; the note is deleted.
journal::InstallerOutcome takeNote(platform::FileSystem& files) {
    std::string text;
    if (std::unique_ptr<platform::InputFile> note =
            files.openForReading(filenames::kInstallerNote, nullptr)) {
        char buffer[4096];
        for (std::size_t got; text.size() < journal::kOutcomeNoteLimit &&
                              (got = note->read(buffer, sizeof buffer)) > 0;) {
            text.append(buffer, got);
        }
    }
    // Best effort: the uninstaller's end deletes a note that stays.
    (void)files.deleteFile(filenames::kInstallerNote);
    return journal::readOutcomeNote(text);
}

}  // namespace

std::string installerUninstallCommandLine(const std::string& ownFolder) {
    return "\"" + ownFolder + filenames::kInstaller + "\" /uninstall";
}

InstallerRun RunInstallerUninstall(platform::Processes& processes, platform::FileSystem& files) {
    InstallerRun run;
    // Only chooses the advice given: a look that fails gives that for a renamed uninstaller.
    run.uninstallerUnderItsName =
        files.lookAt(filenames::kUninstaller).entry == platform::Entry::file;
    makeEmptyNote(files);
    const std::string ownFolder = processes.ownExecutableFolder();
    run.end = processes.runInNewConsoleAndWait(installerUninstallCommandLine(ownFolder), ownFolder);
    run.outcome = takeNote(files);
    return run;
}

}  // namespace uninstaller
