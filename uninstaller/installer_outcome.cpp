#include "uninstaller/installer_outcome.h"

#include "exitstatus/exit_status.h"
#include "texts/catalogue.h"
#include "texts/sentence.h"

namespace uninstaller {
namespace {

using Folder = journal::InstallerOutcome::Folder;
using texts::say;
using texts::Text;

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

std::string IncompleteUninstallMessage(const InstallerRun& installer, FolderFacts::GameData after) {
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
        default:
            break;
    }
    const bool journalLeft = HoldsInstallerJournal(after);
    const bool endedByItself = installer.end.exitCode == exitstatus::kCompleted ||
                               installer.end.exitCode == exitstatus::kCompletedWithWarnings;
    if (endedByItself && !journalLeft) {
        return say(Text::installerEndedPatchStays);
    }
    // Its console window was closed before it had finished (0xC000013A on Windows): its journal
    // stays, and the next start of this program has it put right first.
    return say(Text::installerCutOff);
}

}  // namespace uninstaller
