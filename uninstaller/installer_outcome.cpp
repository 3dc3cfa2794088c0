#include "uninstaller/installer_outcome.h"

#include <cstdio>

#include "exitstatus/exit_status.h"
#include "journal/file_names.h"
#include "uninstaller/file_names.h"
#include "uninstaller/uninstall_messages.h"

namespace uninstaller {

namespace {

std::string hex(std::uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    return text;
}

const char kMendTheCause[] =
    " Mend what its window named (free some space, close the game, clear a read-only "
    "attribute)";

}  // namespace

std::string IncompleteUninstallMessage(const platform::ConsoleProgramEnd& installer) {
    if (!installer.start) {
        return std::string(kInstallerFileName) + " could not be started: " + installer.start.why +
               "." + messages::kNothingRemoved + " Mend the cause" + messages::kStartAgain;
    }
    switch (installer.exitCode) {
        case exitstatus::kRefused:
            return std::string("pellox_06.exe refused to remove the patch; its window said why.") +
                   messages::kNothingRemoved + kMendTheCause + messages::kStartAgain;
        case exitstatus::kFailed:
            return std::string("pellox_06.exe could not remove the patch; its window said why.") +
                   messages::kNothingRemoved + kMendTheCause + messages::kStartAgain;
        case exitstatus::kRecovered:
            return std::string(
                       "pellox_06.exe found an earlier run of its own that had been "
                       "interrupted, and put that right instead of removing the patch.") +
                   messages::kNothingRemoved +
                   " The patch is still installed: start Pellox-UnInstall.exe again to remove it.";
        case exitstatus::kCompleted:
        case exitstatus::kCompletedWithWarnings:
            return std::string("pellox_06.exe has ended, but the patch is still installed.") +
                   messages::kNothingRemoved + " Start Pellox-UnInstall.exe again.";
        default:
            // 0xC000013A: its console window was closed before it had finished.
            return "pellox_06.exe was ended before it had removed the patch (exit code " +
                   hex(installer.exitCode) + ")." + messages::kNothingRemoved +
                   " Start Pellox-UnInstall.exe again, and let the window of pellox_06.exe run "
                   "to its end.";
    }
}

}  // namespace uninstaller
