#pragma once

#include "installer/installer_context.h"
#include "platform/platform.h"

namespace installer {

// The installer's entry: the checks, the markers and the choice of mode, then the run, which
// either completes or is undone. Returns the exit status (see journal/exit_status.h).
int runInstaller(int argc, char** argv, InstallerContext& context);

// The whole program around runInstaller: one run at a time per folder, and an earlier run that
// was interrupted is undone or finished before anything else.
int runInstallerProgram(int argc, char** argv, platform::Platform& platform);

}  // namespace installer
