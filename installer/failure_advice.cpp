/*
 * Turns the kind of error that stopped a run into one sentence for the player: the kind chooses
 * what to put right, the run mode which program to start afterwards.
 */
#include "installer/failure_advice.h"

namespace installer {

const char* programToStartAgain(RunMode mode) {
    return mode == RunMode::install ? "pellox_06.exe" : "Pellox-UnInstall.exe";
}

std::string adviceFor(platform::ErrorKind kind, RunMode mode) {
    // Starts with a comma because it completes every sentence below: a full disk during an install
    // gives "Free some space on the drive of the game folder, then start pellox_06.exe again."
    const std::string again = std::string(", then start ") + programToStartAgain(mode) + " again.";
    switch (kind) {
        case platform::ErrorKind::diskFull:
            return "Free some space on the drive of the game folder" + again;
        case platform::ErrorKind::inUse:
            return "Close the game, its editor and any program that may have the file open" + again;
        case platform::ErrorKind::readOnly:
            return "Clear the file's read-only attribute (its Properties in Windows Explorer)" +
                   again;
        case platform::ErrorKind::accessDenied:
            return "Give your user the right to change the game folder, or start the program as "
                   "administrator" +
                   again;
        case platform::ErrorKind::notFound:
            return "Put the missing file back (or install the game again)" + again;
        // "Named above" relies on InstallerContext::fail() having written the line with the file's
        // name before this advice is shown.
        case platform::ErrorKind::alreadyExists:
            return "Move the file named above out of the game folder" + again;
        case platform::ErrorKind::folder:
            return "Rename the folder named above, or move it out of the game folder: only a "
                   "file may have that name" +
                   again;
        // Kinds without advice of their own end here.
        default:
            return "Fix the cause named above" + again;
    }
}

}  // namespace installer
