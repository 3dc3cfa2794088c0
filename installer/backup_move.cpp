#include "installer/backup_move.h"

namespace installer {
namespace {

constexpr int kMoveAttempts = 3;

}  // namespace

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
    // A move that did not happen is tried again before it counts: the command interpreter now and
    // then fails to do it under load (seen under Wine), and another program may hold the file
    // for a moment.
    for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
        context.platform.processes.runCommand("move " + livePath + " " + backupPath);
        if (files.isFile(backupPath)) {
            context.recordBackup(backupPath);
            return {true, {}};
        }
        if (!files.exists(livePath)) {
            break;
        }
    }
    if (!files.exists(livePath)) {
        return {false, "the file is missing"};
    }
    return {false, "it could not be moved to " + backupPath + " (in use or protected?)"};
}

}  // namespace installer
