#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"

namespace uninstaller {

// A file of the patch that could not be deleted, and the system's reason.
struct StuckFile {
    std::string path;
    platform::Status why;
};

// Deletes the files of the patch that the uninstall removes at its end: the installer's note,
// the installer and the readme. The player copied them in, so a read-only one is made writable
// and deleted; one already gone is no failure. One that stays for any other reason stops none
// of the others; the first is returned. Run again, it finishes what an earlier run left.
std::optional<StuckFile> DeleteOwnFiles(platform::FileSystem& files);

}  // namespace uninstaller
