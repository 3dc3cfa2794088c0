#pragma once

#include <string>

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
    // What it wrote to standard error when it failed or refused (which file, why, what to do);
    // empty when it said nothing there.
    std::string reason;
    // The installer removes the patch only beside "Pellox-UnInstall.exe": false when this program
    // carries another name.
    bool uninstallerUnderItsName = true;
};

// Starts the installer from the uninstaller's own folder, in that folder and in a console window
// of its own, and waits without limit for its end. Its reason comes through a note it writes
// into (see installer/reason_for_uninstaller.h), which is gone again when this returns.
InstallerRun RunInstallerUninstall(platform::Processes& processes, platform::FileSystem& files);

}  // namespace uninstaller
