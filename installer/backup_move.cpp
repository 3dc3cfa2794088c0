#include "installer/backup_move.h"

#include "texts/catalogue.h"

namespace installer {
namespace {

constexpr int kMoveAttempts = 3;

std::string folderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of('\\');
    return separator == std::string::npos ? "" : path.substr(0, separator);
}

// A cause that another try of the same move would meet again.
bool standsInTheWay(const platform::Status& replaceable) {
    return replaceable.kind == platform::ErrorKind::accessDenied ||
           replaceable.kind == platform::ErrorKind::inUse ||
           replaceable.kind == platform::ErrorKind::folder;
}

// The interpreter does not say why a move did not happen: the file and the backup's folder tell
// whether the user may not change them or another program holds the file.
platform::Status whyNotMoved(platform::FileSystem& files, const std::string& livePath,
                             const std::string& backupPath) {
    platform::Status why = files.checkReplaceable(livePath);
    if (why || why.kind == platform::ErrorKind::readOnly) {
        // A read-only file moves all the same; the folder it goes to may refuse it.
        const platform::Status folder = files.checkFolderChangeable(folderOf(backupPath));
        if (!folder) {
            why = folder;
        }
    }
    if (why) {
        why = platform::Status::failure(texts::say(texts::Text::interpreterDidNotMove),
                                        platform::ErrorKind::other);
    }
    return why;
}

}  // namespace

BackupMove moveToBackup(InstallerContext& context, const std::string& livePath,
                        const std::string& backupPath) {
    platform::FileSystem& files = context.files();
    if (context.exists(backupPath)) {
        return {false, false,
                platform::Status::failure(
                    texts::say(texts::Text::backupInTheWay, {{"file", backupPath}}),
                    platform::ErrorKind::alreadyExists)};
    }
    if (context.lookAt(livePath) == platform::Entry::folder) {
        // "move" would carry a folder of that name into the backup folder.
        return {false, false,
                platform::Status::failure(texts::say(texts::Text::itIsAFolder),
                                          platform::ErrorKind::folder)};
    }
    // The file is waited for once, while another program holds it, so that the interpreter does
    // not meet the holder and print its complaint: that one bound is the whole wait for the file.
    if (platform::Status held = files.waitWhileHeld(livePath); !held) {
        // The bound it waited for goes along: the player is told that a program holds the file.
        held.why = texts::say(texts::Text::notMovedTo, {{"file", backupPath}}) + ": " + held.why;
        return {false, false, held};
    }
    // A move that did not happen is tried again at once while nothing stands in its way: the
    // command interpreter now and then fails to do it under load (seen under Wine).
    platform::Status why;
    for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
        context.platform.processes.runCommand("move " + livePath + " " + backupPath);
        if (context.isFile(backupPath)) {
            return {true, false, {}};
        }
        if (!context.exists(livePath)) {
            return {false, true,
                    platform::Status::failure(texts::say(texts::Text::theFileIsMissing),
                                              platform::ErrorKind::notFound)};
        }
        why = whyNotMoved(files, livePath, backupPath);
        if (standsInTheWay(why)) {
            break;
        }
    }
    why.why = texts::say(texts::Text::notMovedTo, {{"file", backupPath}}) + ": " + why.why;
    return {false, false, why};
}

}  // namespace installer
