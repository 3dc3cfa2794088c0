#pragma once

#include <string>

#include "installer/installer_context.h"
#include "platform/file_system.h"

namespace installer {

// After a step failed with its live file set aside: gives the live file its old content back by
// renaming the backup to the live name, best effort. `liveWasWritten` says whether the step
// created (or truncated) the live file, which is then removed first. Returns one clause for the
// user: that the file was put back, or where its content now is.
std::string putBackLiveFile(platform::FileSystem& files, const std::string& livePath,
                            const std::string& backupPath, bool liveWasWritten);

// Ends the run for a step whose live file was set aside: closes both shared streams, puts the
// live file back (putBackLiveFile) and aborts with the step's error text and the outcome.
[[noreturn]] void abortPuttingBack(InstallerContext& context, const std::string& errorText,
                                   const std::string& livePath, const std::string& backupPath,
                                   bool liveWasWritten, const std::string& subject,
                                   const std::string& what, const std::string& why);

}  // namespace installer
