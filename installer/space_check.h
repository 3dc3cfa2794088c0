#pragma once

#include "installer/installer_context.h"
#include "installer/run_undo.h"

namespace installer {

// Until its clean-up, a run holds every new file beside its backup. When the drive of the game
// folder has less room than that, says so with both figures and returns false; nothing has
// been changed then. A drive whose free space cannot be told passes.
bool enoughSpaceFor(InstallerContext& context, RunMode mode);

}  // namespace installer
