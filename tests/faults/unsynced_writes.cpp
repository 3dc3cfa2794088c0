/*
 * Counts, for each opened file, the bytes written and how many of them a flush covered, so a
 * simulated power cut can shorten the real files. Entries are only appended, which keeps the
 * numbers from opened() valid; renames and deletions change an entry in place. forget() then
 * truncates by the path each entry holds at that moment.
 */
#include "unsynced_writes.h"

#include <unistd.h>

#include <filesystem>

#include "posix/native_path.h"

namespace faults {
namespace {

// The programs write "database\bak\x" as often as "database/bak/x" or "./x": one form for all.
std::string samePathForm(const std::string& path) {
    return std::filesystem::path(platform::posix::toNativePath(path)).lexically_normal().string();
}

bool isInside(const std::string& path, const std::string& folder) {
    // The '/' test keeps "database2/x" from counting as inside "database".
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

}  // namespace

std::size_t UnsyncedWrites::opened(const std::string& path) {
    deleted(path);  // emptied: what stood there before is gone
    files_.push_back(File{samePathForm(path)});
    return files_.size() - 1;
}

void UnsyncedWrites::written(std::size_t file, std::size_t bytes) {
    files_[file].written += bytes;
}

void UnsyncedWrites::synced(std::size_t file) {
    files_[file].synced = files_[file].written;
}

void UnsyncedWrites::renamed(const std::string& from, const std::string& to) {
    const std::string oldPath = samePathForm(from);
    const std::string newPath = samePathForm(to);
    for (File& file : files_) {
        if (file.gone) {
            continue;
        }
        if (file.path == oldPath) {
            file.path = newPath;
        } else if (isInside(file.path, oldPath)) {
            // The remainder starts with its '/': moving "bak" to "old" turns "bak/x" into "old/x".
            file.path = newPath + file.path.substr(oldPath.size());
        }
    }
}

void UnsyncedWrites::deleted(const std::string& path) {
    const std::string gonePath = samePathForm(path);
    for (File& file : files_) {
        // Once set, gone stays set, so a new file at this path is judged by its own entry's
        // counts.
        file.gone = file.gone || file.path == gonePath;
    }
}

void UnsyncedWrites::forget() const {
    for (const File& file : files_) {
        // With 10 bytes written and 4 synced, 4 remain; fully flushed files are not touched.
        if (!file.gone && file.written > file.synced) {
            if (::truncate(file.path.c_str(), static_cast<off_t>(file.synced)) != 0) {
                continue;  // no longer there (moved by other means): nothing to lose
            }
        }
    }
}

}  // namespace faults
