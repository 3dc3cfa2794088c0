/*
 * Runs the installer on the real platform through a console that keeps the error text, which then
 * goes with the exit status to the uninstaller's note.
 */
#include "installer/reason_for_uninstaller.h"
#include "installer/run_installer.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    platform::Platform& real = platform::realPlatform();
    installer::ErrorKeepingConsole console(real.console);
    platform::Platform system{real.files, real.processes, console};
    const int status = installer::runInstallerProgram(argc, argv, system);
    installer::leaveReasonForUninstaller(real.files, status, console.errors());
    return status;
}
