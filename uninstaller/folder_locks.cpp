#include "uninstaller/folder_locks.h"
#include "texts/catalogue.h"
#include "texts/sentence.h"

#include "filenames/shared_names.h"

namespace uninstaller {

namespace {

std::string cannotLock(const char* lockFile, const platform::Status& failure) {
    return texts::sentence({lockFile, texts::say(texts::Text::folderNotMade),
                            texts::reasonOf(failure), texts::say(texts::Text::nothingChanged),
                            texts::advice(failure.kind, texts::Program::uninstaller)});
}

}  // namespace

std::string TakeOwnFolder(platform::Platform& system, FolderLocks& locks) {
    platform::FileSystem& files = system.files;
    platform::LockAttempt own = files.lockExclusively(filenames::kUninstallerLock);
    if (!own.lock) {
        return own.heldElsewhere ? texts::say(texts::Text::anotherUninstall)
                                 : cannotLock(filenames::kUninstallerLock, own.failure);
    }
    // Compared as folders, not as names: a folder named in a script the system's ANSI code page
    // has no letters for, or reached through a short name, is still the same folder.
    if (!files.isCurrentFolder(system.processes.ownExecutableFolder())) {
        return texts::say(texts::Text::startedElsewhere);
    }
    platform::LockAttempt countryFiles = files.lockExclusively(filenames::kCountryFilesLock);
    if (!countryFiles.lock) {
        return countryFiles.heldElsewhere
                   ? texts::say(texts::Text::korvelRunning)
                   : cannotLock(filenames::kCountryFilesLock, countryFiles.failure);
    }
    locks.uninstaller = std::move(own.lock);
    locks.countryFiles = std::move(countryFiles.lock);
    return {};
}

}  // namespace uninstaller
