#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace platform::win32 {

// A FindFirstFileW / FindNextFileW pass, made to its end when the listing starts: callers may
// create, delete and rename files in the folder while they walk it, and nothing they make is
// picked up. nullptr when the folder cannot be read to its end; an empty listing when nothing
// matches.
std::unique_ptr<DirectoryListing> startDirectoryListing(const std::string& pattern);

}  // namespace platform::win32
