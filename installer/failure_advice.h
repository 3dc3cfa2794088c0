#pragma once

#include <string>

#include "installer/run_undo.h"
#include "platform/status.h"
#include "texts/sentence.h"

namespace installer {

// The program the player starts again after fixing what stopped a run of this mode: the
// uninstaller starts the installer's uninstall.
texts::Program programToStartAgain(RunMode mode);

// What the player does about a failure of this kind, ending with the program to start again.
std::string adviceFor(platform::ErrorKind kind, RunMode mode);

}  // namespace installer
