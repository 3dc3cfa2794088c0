#include "uninstaller/run_installer_uninstall.h"

#include "uninstaller/file_names.h"
#include "uninstaller/uninstall_error.h"

namespace uninstaller {

std::string installerUninstallCommandLine(const std::string& ownFolder) {
    return "\"" + ownFolder + kInstallerFileName + "\" /uninstall";
}

void RunInstallerUninstall(platform::Processes& processes) {
    const std::string ownFolder = processes.ownExecutableFolder();
    const platform::Status finished =
        processes.runInNewConsoleAndWait(installerUninstallCommandLine(ownFolder), ownFolder);
    // Going on would delete the installer while the game files may still be exchanged, and
    // the patch could then never be removed: the run stops here and says why.
    if (!finished) {
        throw UninstallError(ownFolder + kInstallerFileName +
                             " did not finish the uninstallation (" + finished.why +
                             "). Nothing else was removed; start Pellox-UnInstall.exe again "
                             "once the cause is mended.");
    }
}

}  // namespace uninstaller
