#pragma once

#include <string>

#include "platform/file_system.h"

namespace platform::win32 {

// A lock file opened with no sharing at all and deleted on close: no other open of it succeeds
// while it is held, in this process or another, and the system removes it when the handle
// closes, also when the process is killed.
LockAttempt takeFileLock(const std::string& path);
// Whether another open holds the lock file at `path`; creates nothing.
LockLook lookAtFileLock(const std::string& path);

}  // namespace platform::win32
