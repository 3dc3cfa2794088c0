#include "installer/read_only_files.h"

namespace installer {

void handBackReadOnly(platform::FileSystem& files, const PlannedBackup& backup) {
    if (!files.isFile(backup.backup) || !files.isReadOnly(backup.backup)) {
        return;
    }
    // An attribute is no data: a file that cannot take it back is still whole.
    if (files.isFile(backup.live)) {
        files.makeReadOnly(backup.live);
    }
    files.clearReadOnly(backup.backup);
}

}  // namespace installer
