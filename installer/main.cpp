/*
 * Starts the installer on the real platform and returns its exit status.
 */
#include "installer/run_installer.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    return installer::runInstallerProgram(argc, argv, platform::realPlatform());
}
