#include "uninstaller/folder_locks.h"

#include "journal/file_names.h"
#include "rewriter/rewrite_error.h"
#include "uninstaller/uninstall_messages.h"

namespace uninstaller {

namespace {

std::string cannotLock(const char* lockFile, const platform::Status& failure) {
    return std::string("Pellox-UnInstall.exe cannot work in this folder: its lock file ") +
           lockFile + " cannot be made (" + failure.why + "). Nothing was changed. " +
           rewriter::WhatToDoAbout(failure.kind) + messages::kStartAgain;
}

}  // namespace

std::string TakeOwnFolder(platform::Platform& system, FolderLocks& locks) {
    platform::FileSystem& files = system.files;
    platform::LockAttempt own = files.lockExclusively(journal::names::kUninstallerLock);
    if (!own.lock) {
        return own.heldElsewhere ? messages::kAnotherUninstall
                                 : cannotLock(journal::names::kUninstallerLock, own.failure);
    }
    // Compared as folders, not as names: a folder named in a script the system's ANSI code page
    // has no letters for, or reached through a short name, is still the same folder.
    if (!files.isCurrentFolder(system.processes.ownExecutableFolder())) {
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
