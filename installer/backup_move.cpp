#include "installer/backup_move.h"

namespace installer {

BackupMove moveToBackup(InstallerContext& context, const std::string& livePath,
                        const std::string& backupPath) {
    platform::FileSystem& files = context.files();
    if (files.exists(backupPath)) {
        return {false, backupPath +
                           " already exists, left by an earlier run that did not finish; it is "
                           "kept and the file is left as it is"};
    }
    if (files.exists(livePath) && !files.isFile(livePath)) {
        // "move" would carry a folder of that name into the backup folder.
        return {false, "it is a folder, not a file; it is left where it is"};
    }
    context.platform.processes.runCommand("move " + livePath + " " + backupPath);
    if (files.isFile(backupPath)) {
        context.recordBackup(backupPath);
        return {true, {}};
    }
    if (!files.exists(livePath)) {
        return {false, "the file is missing"};
    }
    return {false, "it could not be moved to " + backupPath + " (in use or protected?)"};
}

}  // namespace installer
