#include <cctype>
#include <memory>
#include <string>

#include "installer/file_names.h"
#include "installer/steps.h"

namespace installer {
namespace {

// Backups outside the backup folder; their steps end the run before the clean-up whenever
// their live file could not be written.
const char* const kOtherBackups[] = {"art_01.bak", "art_02.bak", "art_03.bak",
                                     "script\\Results.bak"};

void deleteOtherBackups(platform::Processes& processes) {
    for (const char* backup : kOtherBackups) {
        processes.runCommand(std::string("del ") + backup);
    }
}

// The interpreter's result is not told apart from its messages: what is still there after the
// clean-up is named, so a finished run never leaves a stray backup unmentioned.
void reportLeftovers(InstallerContext& context) {
    for (const char* backup : kOtherBackups) {
        if (context.files().exists(backup)) {
            context.reportFailure(backup, "could not be deleted", "in use or protected?");
        }
    }
}

bool everyBackupIsSpare(const InstallerContext& context) {
    for (const BackupRecord& backup : context.backups) {
        if (!backup.liveFileComplete) {
            return false;
        }
    }
    return true;
}

// Names compare without regard to letter case, as the game folder's file system does.
bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string whyKept(const InstallerContext& context, const std::string& path) {
    for (const BackupRecord& backup : context.backups) {
        if (sameName(backup.path, path)) {
            return backup.liveFileComplete
                       ? "it could not be deleted"
                       : "its live file was not written completely; this backup holds its content";
        }
    }
    return "this run did not make it";
}

// Names every entry still in the backup folder, and why it stayed.
void warnAboutKeptBackups(InstallerContext& context) {
    const std::string folder = names::kBackupFolder;
    std::unique_ptr<platform::DirectoryListing> listing =
        context.files().listDirectory(folder + "\\*");
    std::string warning;
    std::string name;
    while (listing != nullptr && listing->next(name)) {
        if (name == "." || name == "..") {
            continue;
        }
        const std::string path = folder + "\\" + name;
        warning += "warning: " + path + " is kept: " + whyKept(context, path) + "\r\n";
    }
    if (!warning.empty()) {
        context.console().writeError("\r\n" + warning);
    }
}

}  // namespace

void cleanUpBackups(InstallerContext& context) {
    platform::Processes& processes = context.platform.processes;
    if (context.backupFolderIsOurs && everyBackupIsSpare(context)) {
        processes.runCommand("del database\\bak\\*.* /Q /F");
        processes.runCommand("rmdir database\\bak\\");
        deleteOtherBackups(processes);
        if (context.files().exists(names::kBackupFolder)) {
            context.reportFailure(names::kBackupFolder, "could not be removed",
                                  "a backup in it could not be deleted");
            warnAboutKeptBackups(context);
        }
        reportLeftovers(context);
        return;
    }
    // Something in the backup folder may be the only copy of a file: delete one by one only
    // what is known to be spare, and leave the folder (rmdir refuses a folder that is not empty).
    for (const BackupRecord& backup : context.backups) {
        if (backup.liveFileComplete) {
            processes.runCommand("del " + backup.path);
        }
    }
    processes.runCommand("rmdir database\\bak\\");
    deleteOtherBackups(processes);
    warnAboutKeptBackups(context);
    reportLeftovers(context);
}

}  // namespace installer
