#pragma once

#include "installer/installer_context.h"
#include "platform/platform.h"

namespace installer {

// The installer's entry: the checks, the markers and the choice of mode, then runSequence.
// Returns 0 on every path of its own, refusals included; a step that must end the run at once
// throws RunAborted.
int runInstaller(int argc, char** argv, InstallerContext& context);

// The exchange steps in their fixed order, the clean-up, the editor and the final pause.
void runSequence(InstallerContext& context);

// The whole program around runInstaller: builds the shared objects, runs, and gives the exit
// status: 1 when a step ended the run or any failure was reported, else what runInstaller gave.
int runInstallerProgram(int argc, char** argv, platform::Platform& platform);

}  // namespace installer
