#pragma once

#include "installer/run_plan.h"
#include "platform/file_system.h"

namespace installer {

// A game file that was read-only before the run is read-only again after it (a folder copied
// from a CD has the attribute on every file). Its first backup kept the attribute, since a
// rename or a move keeps it, while the file written anew has none: the backup hands it back, and
// loses it itself, so that it can be deleted without a complaint. Changes nothing for a backup
// that is not there or not read-only.
void handBackReadOnly(platform::FileSystem& files, const PlannedBackup& backup);

}  // namespace installer
