#include "installer/read_only_files.h"

namespace installer {

namespace {

// An attribute is no data: a look that fails only leaves the attribute as it is.
bool isFileThere(platform::FileSystem& files, const std::string& path) {
    return files.lookAt(path).entry == platform::Entry::file;
}

}  // namespace

void handBackReadOnly(platform::FileSystem& files, const PlannedBackup& backup) {
    if (!isFileThere(files, backup.backup) || !files.isReadOnly(backup.backup)) {
        return;
    }
    // A file that cannot take it back is still whole.
    if (isFileThere(files, backup.live)) {
        (void)files.makeReadOnly(backup.live);
    }
    // One that stays read-only fails its deletion, which says so.
    (void)files.clearReadOnly(backup.backup);
}

}  // namespace installer
