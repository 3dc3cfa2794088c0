#pragma once

#include <string>

#include "journal/installer_outcome_note.h"
#include "platform/file_system.h"
#include "platform/processes.h"

namespace uninstaller {

// The command line that starts the installer beside the uninstaller's own file in uninstall
// mode: its full path in double quotes, so blanks in the folder cannot split it, then
// " /uninstall". `ownFolder` ends with its separator.
std::string installerUninstallCommandLine(const std::string& ownFolder);

// How the installer's uninstall went, as far as the uninstaller can tell once its window is
// closed.
struct InstallerRun {
    platform::ConsoleProgramEnd end;  // whether it started, and its exit status
    // What stopped it, from its note; not known() when it left none that can be read.
    journal::InstallerOutcome outcome;
    // The installer removes the patch only beside "Pellox-UnInstall.exe": false when this program
    // carries another name.
    bool uninstallerUnderItsName = true;
};

// Starts the installer from the uninstaller's own folder, in that folder and in a console window
// of its own, and waits without limit for its end. What stopped it comes through a note it writes
// into (see journal/installer_outcome_note.h), which is gone again when this returns.
InstallerRun RunInstallerUninstall(platform::Processes& processes, platform::FileSystem& files);

}  // namespace uninstaller
