#pragma once

#include <string>

#include "installer/run_undo.h"
#include "platform/status.h"

namespace installer {

// One sentence that tells the player what to do about a failure of this kind, and which program
// to start again afterwards.
std::string adviceFor(platform::ErrorKind kind, RunMode mode);

}  // namespace installer
