#pragma once

#include <string>

#include "platform/processes.h"

namespace uninstaller {

// The command line that starts the installer beside the uninstaller's own file in uninstall
// mode: its full path in double quotes, so blanks in the folder cannot split it, then
// " /uninstall". `ownFolder` ends with its separator.
std::string installerUninstallCommandLine(const std::string& ownFolder);

// Starts the installer from the uninstaller's own folder, in that folder and in a console window
// of its own, and waits without limit for its end; tells whether it started and how it ended.
platform::ConsoleProgramEnd RunInstallerUninstall(platform::Processes& processes);

}  // namespace uninstaller
