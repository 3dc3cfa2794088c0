#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace platform::win32 {

// A lazy FindFirstFileA / FindNextFileA pass: the search stays open between entries, so callers
// may create, delete and rename files in the folder while they walk it. nullptr when the folder
// cannot be read; an empty listing when nothing matches.
std::unique_ptr<DirectoryListing> startDirectoryListing(const std::string& pattern);

}  // namespace platform::win32
