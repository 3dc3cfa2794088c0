#include "installer/backup_move.h"

namespace installer {
namespace {

constexpr int kMoveAttempts = 3;

}  // namespace

BackupMove moveToBackup(InstallerContext& context, const std::string& livePath,
                        const std::string& backupPath) {
    platform::FileSystem& files = context.files();
    if (context.exists(backupPath)) {
        return {false, false,
                platform::Status::failure(backupPath + " is in the way",
                                          platform::ErrorKind::alreadyExists)};
    }
    if (context.lookAt(livePath) == platform::Entry::folder) {
        // "move" would carry a folder of that name into the backup folder.
        return {false, false, platform::Status::failure("it is a folder, not a file")};
    }
    // A move that did not happen is tried again before it counts: the command interpreter now and
    // then fails to do it under load (seen under Wine), and another program may hold the file
    // for a moment. The file is waited for first, so that the interpreter does not meet a holder
    // and print its complaint once per try.
    for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
        if (const platform::Status held = files.waitWhileHeld(livePath); !held) {
            return {false, false,
                    platform::Status::failure(
                        "it could not be moved to " + backupPath + ": " + held.why, held.kind)};
        }
        context.platform.processes.runCommand("move " + livePath + " " + backupPath);
        if (context.isFile(backupPath)) {
            return {true, false, {}};
        }
        if (!context.exists(livePath)) {
            break;
        }
    }
    if (!context.exists(livePath)) {
        return {false, true,
                platform::Status::failure("the file is missing", platform::ErrorKind::notFound)};
    }
    // The interpreter does not say why; the file itself tells whether it is held or protected.
    platform::Status why = files.checkReplaceable(livePath);
    if (why) {
        why = platform::Status::failure("", platform::ErrorKind::other);
    }
    why.why = "it could not be moved to " + backupPath +
              (why.why.empty() ? " (in use or protected?)" : " (" + why.why + ")");
    return {false, false, why};
}

}  // namespace installer
