#pragma once

#include <string>

#include "platform/file_system.h"

namespace platform::posix {

// A lock file held through flock(): the system drops the lock when the descriptor closes, also
// when the process is killed, so a lock file left on the disk by a dead run is simply taken
// again. The lock belongs to the open file, not to the process: a second open of the same
// file in this process is refused as well.
class PosixFileLock : public FileLock {
  public:
    // `path` uses '/' only.
    static LockAttempt take(const std::string& path);
    // Whether another open file holds the lock at `path`; creates nothing.
    static LockLook look(const std::string& path);

    ~PosixFileLock() override;
    PosixFileLock(const PosixFileLock&) = delete;
    PosixFileLock& operator=(const PosixFileLock&) = delete;

  private:
    PosixFileLock(std::string absolutePath, int descriptor);

    std::string absolutePath_;
    int descriptor_;
};

}  // namespace platform::posix
