#pragma once

#include <string>

#include "installer/installer_context.h"

namespace installer {

struct BackupMove {
    bool moved = false;
    bool liveMissing = false;  // there was no file to set aside
    platform::Status why;      // when not moved: what stood in the way
};

// Sets a live file aside into the backup folder with the interpreter's "move <live> <backup>"
// (both names with backslashes, as the command line must read), and checks that it happened.
// A backup name already taken is never overwritten: nothing is moved then.
BackupMove moveToBackup(InstallerContext& context, const std::string& livePath,
                        const std::string& backupPath);

}  // namespace installer
