#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace uninstaller {

// The locks an uninstall holds in its folder for its whole run: its own, so that a second start
// is refused, and the country file rewriter's, so that korvel cannot sweep the same files.
struct FolderLocks {
    std::unique_ptr<platform::FileLock> uninstaller;
    std::unique_ptr<platform::FileLock> countryFiles;
};

// Takes both locks in the current folder and makes sure that it is the uninstaller's own folder,
// where the installer it starts works. Returns why the run may not go on (the message for the
// player; nothing is changed then), or an empty text when it may.
std::string TakeOwnFolder(platform::Platform& system, FolderLocks& locks);

}  // namespace uninstaller
