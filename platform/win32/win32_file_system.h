/*
 * Carries out file requests as Win32 calls on widened paths. Moves and deletions are retried while
 * another program holds the file, whereas checkReplaceable asks once. No state is kept between
 * calls, so a check's answer describes only its own moment.
 */
#pragma once

#include "platform/file_system.h"

namespace platform::win32 {

// The file services of the Win32 API, through its wide functions.
class Win32FileSystem : public FileSystem {
  public:
    std::unique_ptr<InputFile> openForReading(const std::string& path, Status* failure) override;
    std::unique_ptr<OutputFile> openForWriting(const std::string& path, Status* failure) override;
    Status renameFile(const std::string& from, const std::string& to) override;
    // A missing target is no failure: the attribute tests are skipped and the move simply takes
    // the name.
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
    // Success does not prove the file can be opened: only a failure of kind inUse is returned, and
    // other kinds become success.
    Status waitWhileHeld(const std::string& path) override;
    // False also when either folder's identity cannot be read, so false does not prove they
    // differ.
    bool isCurrentFolder(const std::string& folder) override;
    LockAttempt lockExclusively(const std::string& path) override;
    LockLook isLockHeldElsewhere(const std::string& path) override;
};

}  // namespace platform::win32
