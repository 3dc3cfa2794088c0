#pragma once

#include <string>

#include "installer/run_undo.h"
#include "platform/status.h"

namespace installer {

// The program the player starts again after fixing what stopped a run of this mode: the
// uninstaller starts the installer's uninstall.
const char* programToStartAgain(RunMode mode);

// One sentence that tells the player what to do about a failure of this kind, and which program
// to start again afterwards.
std::string adviceFor(platform::ErrorKind kind, RunMode mode);

}  // namespace installer
