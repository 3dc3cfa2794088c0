#include "uninstaller/folder_locks.h"

#include "journal/file_names.h"
#include "uninstaller/uninstall_messages.h"

namespace uninstaller {

namespace {

std::string cannotLock(const char* lockFile, const platform::Status& failure) {
    return std::string("Pellox-UnInstall.exe cannot work in this folder: its lock file ") +
           lockFile + " cannot be made (" + failure.why + "). Nothing was changed.";
}

}  // namespace

std::string TakeOwnFolder(platform::Platform& system, FolderLocks& locks) {
    platform::FileSystem& files = system.files;
    platform::LockAttempt own = files.lockExclusively(journal::names::kUninstallerLock);
    if (!own.lock) {
        return own.heldElsewhere ? messages::kAnotherUninstall
                                 : cannotLock(journal::names::kUninstallerLock, own.failure);
    }
    // The current folder is the own folder when the lock file just taken through its name there
    // is the very file the own folder holds under that name: a lock is held by one open file
    // only, so that one cannot be taken a second time, even by this process. In any other folder
    // it can be taken (and is given back at once), or there is nothing to take. Only another
    // uninstall holding the own folder at this very moment would make another folder pass.
    const platform::LockAttempt throughOwnFolder = files.lockExclusively(
        system.processes.ownExecutableFolder() + journal::names::kUninstallerLock);
    if (!throughOwnFolder.heldElsewhere) {
        return messages::kStartedElsewhere;
    }
    platform::LockAttempt countryFiles = files.lockExclusively(journal::names::kCountryFilesLock);
    if (!countryFiles.lock) {
        return countryFiles.heldElsewhere
                   ? messages::kKorvelRunning
                   : cannotLock(journal::names::kCountryFilesLock, countryFiles.failure);
    }
    locks.uninstaller = std::move(own.lock);
    locks.countryFiles = std::move(countryFiles.lock);
    return {};
}

}  // namespace uninstaller
