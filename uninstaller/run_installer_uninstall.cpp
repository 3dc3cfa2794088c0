#include "uninstaller/run_installer_uninstall.h"

#include "uninstaller/file_names.h"

namespace uninstaller {

std::string installerUninstallCommandLine(const std::string& ownFolder) {
    return "\"" + ownFolder + kInstallerFileName + "\" /uninstall";
}

platform::ConsoleProgramEnd RunInstallerUninstall(platform::Processes& processes) {
    const std::string ownFolder = processes.ownExecutableFolder();
    return processes.runInNewConsoleAndWait(installerUninstallCommandLine(ownFolder), ownFolder);
}

}  // namespace uninstaller
