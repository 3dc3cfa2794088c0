#pragma once

#include "installer/installer_context.h"
#include "installer/run_undo.h"

namespace installer {

// Whether the player's user may change what a run of this mode changes: every folder it writes
// in (the backup folder's own, or the one it is made in) and every file it replaces. When it may
// not, names the first folder or file with the system's reason and the rights advice, and
// returns false; nothing has been changed then. What the steps handle themselves (a read-only
// attribute the user may clear, a file held for a moment, a file or folder that is missing) is
// left to them.
bool mayChangeWhatTheRunChanges(InstallerContext& context, RunMode mode);

}  // namespace installer
