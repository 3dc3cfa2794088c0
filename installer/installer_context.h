#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "installer/shared_streams.h"
#include "platform/platform.h"

namespace installer {

// Thrown by a step that must end the whole run at once (its own error text is already on
// standard error); the program's entry turns it into exit status 1.
class RunAborted : public std::runtime_error {
  public:
    RunAborted() : std::runtime_error("installer run aborted") {}
};

// A backup this run made in the backup folder, and whether it may be deleted at the end: only
// once the live file it was made for has been written completely.
struct BackupRecord {
    std::string path;  // with backslashes, as the clean-up's command lines name it
    bool liveFileComplete = false;
};

// The objects every step shares for the whole run. Members are built in the order below and
// destroyed in reverse; a stream still open when the run ends closes its file.
struct InstallerContext {
    explicit InstallerContext(platform::Platform& p) : platform(p) {}

    platform::Platform& platform;
    SharedInputStream input;
    SharedOutputStream output;
    std::string skipBuffer;
    std::string lineBuffer;

    // Every backup made in "database\bak" during this run, in the order it was made.
    std::vector<BackupRecord> backups;
    // True when "database\bak" did not exist before this run created it.
    bool backupFolderIsOurs = false;
    // Set by every reported failure: the run ends with exit status 1.
    bool failed = false;

    platform::FileSystem& files() { return platform.files; }
    platform::Console& console() { return platform.console; }

    // One progress dot on standard output.
    void dot() { console().write("."); }

    // A failure the run survives: "<subject>: <what>: <why>" on its own line on standard error.
    void reportFailure(const std::string& subject, const std::string& what, const std::string& why);
    // A failure that ends the run: the step's own error text ("error!!!", "error2!!!"), then the
    // line of reportFailure; closes both shared streams and throws RunAborted.
    [[noreturn]] void abortRun(const std::string& stepErrorText, const std::string& subject,
                               const std::string& what, const std::string& why);

    // Records a backup made in the backup folder; returns its index for markComplete.
    std::size_t recordBackup(const std::string& path);
    void markComplete(std::size_t backupIndex) { backups[backupIndex].liveFileComplete = true; }
};

}  // namespace installer
