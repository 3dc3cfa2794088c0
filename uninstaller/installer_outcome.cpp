#include "uninstaller/installer_outcome.h"

#include <cstdio>

#include "exitstatus/exit_status.h"
#include "texts/catalogue.h"
#include "texts/sentence.h"

namespace uninstaller {
namespace {

using Folder = journal::InstallerOutcome::Folder;
using texts::say;
using texts::Text;

std::string hex(std::uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    return text;
}

// What the folder is now, in the uninstaller's words: whatever it is, the patch is still there.
const char* folderNow(Folder folder) {
    switch (folder) {
        case Folder::asBefore:
            return say(Text::folderAsBeforePatchStillInstalled);
        case Folder::notYetBack:
            return say(Text::undoStoppedForUninstaller);
        case Folder::unchanged:
        case Folder::unknown:
            break;
    }
    return say(Text::patchStillInstalled);
}

// What stopped it, from its note, said once: the file, the cause, what the folder is now, and
// what to do, which is always to start this program again.
std::string stopped(Text whatHappened, const journal::InstallerOutcome& outcome) {
    std::string text = say(whatHappened);
    if (outcome.known()) {
        text += "\r\n\r\n" + texts::sentence({outcome.file, outcome.what, outcome.reason, "", ""});
    } else {
        text += " " + std::string(say(Text::installerGaveNoReason));
    }
    const std::string toDo = outcome.known()
                                 ? texts::advice(outcome.cause, texts::Program::uninstaller)
                                 : say(Text::fixWhatItsWindowNamed);
    return text + "\r\n\r\n" + folderNow(outcome.folder) + " " + toDo;
}

}  // namespace

std::string IncompleteUninstallMessage(const InstallerRun& installer) {
    if (!installer.end.start) {
        return say(Text::installerNotStarted, {{"reason", texts::reasonOf(installer.end.start)}}) +
               " " + texts::advice(installer.end.start.kind, texts::Program::uninstaller);
    }
    switch (installer.end.exitCode) {
        case exitstatus::kRefused:
            if (!installer.uninstallerUnderItsName) {
                return say(Text::uninstallerRenamed);
            }
            return stopped(Text::installerRefused, installer.outcome);
        case exitstatus::kFailed:
            return stopped(Text::installerFailed, installer.outcome);
        case exitstatus::kRecovered:
            return say(Text::installerRecovered);
        case exitstatus::kCompleted:
        case exitstatus::kCompletedWithWarnings:
            return say(Text::installerEndedPatchStays);
        default:
            // 0xC000013A: its console window was closed before it had finished. Its journal
            // stays, and the next start of this program has it put right first.
            return say(Text::installerCutOff, {{"code", hex(installer.end.exitCode)}});
    }
}

}  // namespace uninstaller
