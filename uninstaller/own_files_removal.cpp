#include "uninstaller/own_files_removal.h"

#include "filenames/shared_names.h"
#include "uninstaller/file_names.h"

namespace uninstaller {
namespace {

// The files of ours that the uninstall deletes at its end; the batch file deletes the
// uninstaller and itself.
const char* const kOwnFilesDeletedAtTheEnd[] = {filenames::kInstallerNote, filenames::kInstaller,
                                                kReadmeFileName};

platform::Status deleteOwnFile(platform::FileSystem& files, const char* path) {
    const platform::Status deleted = files.deleteFile(path);
    if (deleted || deleted.kind != platform::ErrorKind::readOnly) {
        return deleted;
    }
    if (const platform::Status cleared = files.clearReadOnly(path); !cleared) {
        return cleared;
    }
    return files.deleteFile(path);
}

}  // namespace

std::optional<StuckFile> DeleteOwnFiles(platform::FileSystem& files) {
    std::optional<StuckFile> stuck;
    for (const char* path : kOwnFilesDeletedAtTheEnd) {
        const platform::Status deleted = deleteOwnFile(files, path);
        if (!deleted && deleted.kind != platform::ErrorKind::notFound && !stuck) {
            stuck = StuckFile{path, deleted};
        }
    }
    return stuck;
}

}  // namespace uninstaller
