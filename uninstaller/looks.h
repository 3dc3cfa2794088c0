#pragma once

#include <string>

#include "platform/file_system.h"

namespace uninstaller {

// What stands at the path. A look the system cannot answer ends the run with an UninstallError:
// taken for "nothing there", it could make the run act on a folder it misread. What the run did
// so far stays in its journal, and the next start goes on from there.
platform::Entry EntryAt(platform::FileSystem& files, const std::string& path);

inline bool IsFileAt(platform::FileSystem& files, const std::string& path) {
    return EntryAt(files, path) == platform::Entry::file;
}

inline bool ExistsAt(platform::FileSystem& files, const std::string& path) {
    return EntryAt(files, path) != platform::Entry::nothing;
}

}  // namespace uninstaller
