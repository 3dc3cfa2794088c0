#pragma once

#include "platform/file_system.h"

namespace platform::posix {

// The file system as the programs see it on Windows, over POSIX calls: '\' separates folders,
// a file without its owner's write permission is read-only (it can be neither opened for
// writing nor deleted, even by root), and a rename never replaces its target.
class PosixFileSystem : public FileSystem {
  public:
    std::unique_ptr<InputFile> openForReading(const std::string& path, Status* failure) override;
    std::unique_ptr<OutputFile> openForWriting(const std::string& path, Status* failure) override;

    Status renameFile(const std::string& from, const std::string& to) override;
    Status replaceFile(const std::string& from, const std::string& to) override;
    Status deleteFile(const std::string& path) override;
    Status removeFolder(const std::string& path) override;
    Status createFolder(const std::string& path) override;

    Look lookAt(const std::string& path) override;

    std::unique_ptr<DirectoryListing> listDirectory(const std::string& pattern) override;

    std::optional<std::uint64_t> fileSize(const std::string& path) override;
    std::optional<std::uint64_t> freeSpace(const std::string& folder) override;
    Status checkReplaceable(const std::string& path) override;
    Status checkReplaceableWaitingOutDenial(const std::string& path) override;
    Status checkFolderChangeable(const std::string& folder) override;
    Status clearReadOnly(const std::string& path) override;
    Status syncFolder(const std::string& folder) override;
    bool isReadOnly(const std::string& path) override;
    Status makeReadOnly(const std::string& path) override;
    Status waitWhileHeld(const std::string& path) override;
    bool isCurrentFolder(const std::string& folder) override;
    LockAttempt lockExclusively(const std::string& path) override;
    LockLook isLockHeldElsewhere(const std::string& path) override;
};

}  // namespace platform::posix
