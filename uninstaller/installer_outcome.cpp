/*
 * Builds the text the player reads when the installer's run has left the patch installed.
 * IncompleteUninstallMessage first settles whether the program started at all, then goes by its
 * exit code. For a refusal or a failure it passes the reason from the installer's note to
 * inItsWords, which quotes it. Each text says that nothing was removed and closes with what to do
 * next. Nothing is shown or changed here: the caller puts the text in a message box.
 */
#include "uninstaller/installer_outcome.h"

#include <cstdio>

#include "exitstatus/exit_status.h"
#include "journal/file_names.h"
#include "uninstaller/file_names.h"
#include "uninstaller/uninstall_messages.h"

namespace uninstaller {

namespace {

// Pads to eight upper-case digits, so 1 gives 0x00000001. That is ten characters and the end mark,
// which the 16 bytes hold.
std::string hex(std::uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    return text;
}

// Has no full stop because kStartAgain goes on with a comma.
const char kFixTheCause[] = " Fix what its window named";

// What stopped it, as its window said: repeated here, since that window is closed by now. Its
// words stand between empty lines; what to start then follows in ours, as this run is the
// uninstaller's.
std::string inItsWords(const char* whatHappened, const std::string& reason) {
    // The reason is empty when the note could not be opened or held nothing but line ends; the
    // player is then sent back to what the window said.
    if (reason.empty()) {
        return std::string(whatHappened) + "; its window said why." + messages::kNothingRemoved +
               kFixTheCause + messages::kStartAgain;
    }
    return std::string(whatHappened) + "." + messages::kNothingRemoved +
           " Its window said:\r\n\r\n" + reason + "\r\n\r\nFix what it named" +
           messages::kStartAgain;
}

}  // namespace

std::string IncompleteUninstallMessage(const InstallerRun& installer) {
    // Without a start there is no exit code to judge, so this comes before the switch.
    if (!installer.end.start) {
        const std::string& why = installer.end.start.why;
        // Ends the sentence exactly once: "access denied" gets a full stop, "Access denied." keeps
        // its own. An empty reason is tested first, since back() needs at least one character.
        return std::string(kInstallerFileName) + " could not be started: " + why +
               (!why.empty() && why.back() == '.' ? "" : ".") + messages::kNothingRemoved +
               " Fix the cause" + messages::kStartAgain;
    }
    switch (installer.end.exitCode) {
        case exitstatus::kRefused:
            if (!installer.uninstallerUnderItsName) {
                return std::string(
                           "pellox_06.exe removes the patch only when the uninstaller "
                           "beside it is named ") +
                       kUninstallerFileName + ", and this one has another name." +
                       messages::kNothingRemoved + " Rename it back to " + kUninstallerFileName +
                       ", then start it again.";
            }
            return inItsWords("pellox_06.exe refused to remove the patch", installer.reason);
        case exitstatus::kFailed:
            return inItsWords("pellox_06.exe could not remove the patch", installer.reason);
        // TForm1::uninstall starts the installer a second time after this code, so the player
        // reads this when the second run ended with it too.
        case exitstatus::kRecovered:
            return std::string(
                       "pellox_06.exe found an earlier run of its own that had been "
                       "interrupted, and put that right instead of removing the patch.") +
                   messages::kNothingRemoved +
                   " The patch is still installed: start Pellox-UnInstall.exe again to remove it.";
        // Success by exit code is not enough: the caller goes by the marker and the installer's
        // journal, and those still show a patched game.
        case exitstatus::kCompleted:
        case exitstatus::kCompletedWithWarnings:
            return std::string("pellox_06.exe has ended, but the patch is still installed.") +
                   messages::kNothingRemoved + " Start Pellox-UnInstall.exe again.";
        default:
            // 0xC000013A: its console window was closed before it had finished.
            return "pellox_06.exe was ended before it had removed the patch (exit code " +
                   hex(installer.end.exitCode) + ")." + messages::kNothingRemoved +
                   " Start Pellox-UnInstall.exe again, and let the window of pellox_06.exe run "
                   "to its end.";
    }
}

}  // namespace uninstaller
