#pragma once

#include <string>

#include "platform/file_system.h"

namespace platform::posix {

// The command interpreter's looks ("if exist", and the checks of copy, move and del) cannot tell
// a failed look from a missing file, as on Windows: a look that fails finds nothing there.
inline bool isThere(FileSystem& files, const std::string& path) {
    return files.lookAt(path).entry != Entry::nothing;
}

inline bool isFileThere(FileSystem& files, const std::string& path) {
    return files.lookAt(path).entry == Entry::file;
}

}  // namespace platform::posix
