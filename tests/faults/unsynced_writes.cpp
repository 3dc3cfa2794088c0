/*
 * Keeps a model of what a power cut would take back: for each opened file the bytes written and
 * the bytes flushed, and in order each change of a name whose folder is not yet synced. Both lists
 * share one normalized path form, so files, changes and folder syncs can be matched as plain
 * strings. A sync drops the changes it makes durable; forget() then cuts the files back to their
 * flushed length and undoes the remaining changes, newest first. To bring back a deleted or
 * replaced file it needs the extra hard link that keepBeforeDeleting() makes beforehand.
 */
#include "unsynced_writes.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "posix/native_path.h"

namespace faults {
namespace {

// The programs write "database\bak\x" as often as "database/bak/x" or "./x": one form for all.
std::string samePathForm(const std::string& path) {
    std::string form =
        std::filesystem::path(platform::posix::toNativePath(path)).lexically_normal().string();
    // Normalizing keeps a trailing slash, and "bak/" would not match the "bak" that folderOf gives
    // for "bak/x". A lone "/" stays.
    while (form.size() > 1 && form.back() == '/') {
        form.pop_back();
    }
    return form.empty() ? "." : form;
}

// The folder whose names hold `samePath`.
std::string folderOf(const std::string& samePath) {
    const std::string parent = std::filesystem::path(samePath).parent_path().string();
    return parent.empty() ? "." : parent;
}

// The slash must follow directly: "bakery/x" is not inside "bak", and a folder is not inside
// itself. The size check comes first so that the index stays in range.
bool isInside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// `path` after `oldPath` was moved to `newPath`.
std::string moved(const std::string& path, const std::string& oldPath, const std::string& newPath) {
    // With "bak" moved to "old", "bak" becomes "old", "bak/x" becomes "old/x" and "bakery" stays.
    if (path == oldPath) {
        return newPath;
    }
    return isInside(path, oldPath) ? newPath + path.substr(oldPath.size()) : path;
}

}  // namespace

void UnsyncedWrites::record(NameChange change) {
    changes_.push_back(std::move(change));
}

std::size_t UnsyncedWrites::fileAt(const std::string& path) const {
    for (std::size_t file = files_.size(); file-- > 0;) {
        if (!files_[file].gone && files_[file].path == path) {
            return file;
        }
    }
    return kNoFile;
}

// The returned index is the handle for written() and synced(). Entries are marked gone, not
// erased, so that earlier indexes stay valid.
std::size_t UnsyncedWrites::opened(const std::string& path, bool newName) {
    const std::string name = samePathForm(path);
    for (File& file : files_) {
        file.gone = file.gone || file.path == name;  // emptied: what stood there before is gone
    }
    files_.push_back(File{name});
    if (newName) {
        record({NameChange::created, name, "", "", kNoFile, {folderOf(name)}});
    }
    return files_.size() - 1;
}

void UnsyncedWrites::written(std::size_t file, std::size_t bytes) {
    files_[file].written += bytes;
}

void UnsyncedWrites::synced(std::size_t file) {
    files_[file].synced = files_[file].written;
}

// A second hard link keeps the content reachable after the name is gone, so it must be made before
// the delete or the replacing rename. An empty result means no link could be made, and forget()
// then brings nothing back.
std::string UnsyncedWrites::keepBeforeDeleting(const std::string& path) {
    // Beside the game folder, where no check of the folder looks.
    const std::string kept =
        "../.deleted-" + std::to_string(::getpid()) + "-" + std::to_string(kept_++);
    return ::link(samePathForm(path).c_str(), kept.c_str()) == 0 ? kept : "";
}

void UnsyncedWrites::renamed(const std::string& from, const std::string& to,
                             const std::string& kept) {
    const std::string oldPath = samePathForm(from);
    const std::string newPath = samePathForm(to);
    const std::size_t replaced = fileAt(newPath);
    if (replaced != kNoFile) {
        // Marked before the paths below are moved, otherwise two live entries would share the new
        // path.
        files_[replaced].gone = true;
    }
    for (File& file : files_) {
        if (!file.gone) {
            file.path = moved(file.path, oldPath, newPath);
        }
    }
    // A folder moved is still the same folder: what waits for its sync follows it.
    for (NameChange& change : changes_) {
        for (std::string& folder : change.folders) {
            folder = moved(folder, oldPath, newPath);
        }
    }
    // A move from "bak/x" to "x" waits for the sync of both "bak" and "."; within one folder a
    // single sync settles it.
    std::vector<std::string> folders{folderOf(oldPath)};
    if (folderOf(newPath) != folders.front()) {
        folders.push_back(folderOf(newPath));
    }
    record({NameChange::renamed, newPath, oldPath, kept, replaced, std::move(folders)});
}

void UnsyncedWrites::deleted(const std::string& path, const std::string& kept) {
    const std::string gonePath = samePathForm(path);
    // Looked up before the marking below, since fileAt passes over entries that are gone.
    const std::size_t gone = fileAt(gonePath);
    for (File& file : files_) {
        file.gone = file.gone || file.path == gonePath;
    }
    record({NameChange::deleted, gonePath, "", kept, gone, {folderOf(gonePath)}});
}

void UnsyncedWrites::notDeleted(const std::string& kept) {
    if (!kept.empty()) {
        ::unlink(kept.c_str());
    }
}

void UnsyncedWrites::folderCreated(const std::string& path) {
    const std::string name = samePathForm(path);
    record({NameChange::folderCreated, name, "", "", kNoFile, {folderOf(name)}});
}

void UnsyncedWrites::folderRemoved(const std::string& path) {
    const std::string name = samePathForm(path);
    record({NameChange::folderRemoved, name, "", "", kNoFile, {folderOf(name)}});
}

void UnsyncedWrites::folderSynced(const std::string& folder) {
    const std::string synced = samePathForm(folder);
    for (std::size_t at = 0; at < changes_.size(); ++at) {
        std::vector<std::string>& folders = changes_[at].folders;
        folders.erase(std::remove(folders.begin(), folders.end(), synced), folders.end());
        if (!folders.empty() || changes_[at].kind != NameChange::folderRemoved) {
            continue;
        }
        // A folder removed for good takes the changes made in it before along: they can no
        // longer come back.
        const std::string& removed = changes_[at].path;
        // Only earlier changes: those after the removal belong to a new folder of the same name.
        for (std::size_t before = 0; before < at; ++before) {
            std::vector<std::string>& touched = changes_[before].folders;
            touched.erase(std::remove_if(touched.begin(), touched.end(),
                                         [&removed](const std::string& in) {
                                             return in == removed || isInside(in, removed);
                                         }),
                          touched.end());
        }
    }
    // Once no folder is waited for, the change is durable and its kept content is no longer
    // needed.
    for (NameChange& change : changes_) {
        if (change.folders.empty() && !change.kept.empty()) {
            ::unlink(change.kept.c_str());
            change.kept.clear();
        }
    }
    changes_.erase(std::remove_if(changes_.begin(), changes_.end(),
                                  [](const NameChange& change) { return change.folders.empty(); }),
                   changes_.end());
}

void UnsyncedWrites::forget() const {
    // Lengths first: these paths are the present ones, valid only until the names are undone
    // below.
    for (const File& file : files_) {
        if (!file.gone && file.written > file.synced) {
            if (::truncate(file.path.c_str(), static_cast<off_t>(file.synced)) != 0) {
                continue;  // no longer there (moved by other means): nothing to lose
            }
        }
    }
    // A name brought back holds what its file's last flush put there.
    const auto bringBack = [this](const std::string& kept, const std::string& path,
                                  std::size_t file) {
        std::error_code ignored;
        std::filesystem::create_hard_link(kept, path, ignored);
        ::unlink(kept.c_str());
        // The loop above skipped this file as gone, so its unflushed tail is cut here.
        if (file != kNoFile && files_[file].written > files_[file].synced) {
            (void)::truncate(path.c_str(), static_cast<off_t>(files_[file].synced));
        }
    };
    // Each change holds its paths as they were when it was made, so the later ones must be undone
    // first. Example: "new" is created, gets 100 unflushed bytes and is renamed over "x". It is
    // cut to 0, renamed back to "new", the old "x" is linked in again, and then "new" is removed.
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        std::error_code ignored;
        switch (change->kind) {
            case NameChange::created:
                std::filesystem::remove(change->path, ignored);
                break;
            case NameChange::folderCreated:
                std::filesystem::remove_all(change->path, ignored);
                break;
            case NameChange::folderRemoved:
                // It comes back empty; undoing the older deletions made in it fills it again.
                std::filesystem::create_directory(change->path, ignored);
                break;
            case NameChange::deleted:
                if (!change->kept.empty()) {
                    bringBack(change->kept, change->path, change->file);
                }
                break;
            case NameChange::renamed:
                std::filesystem::rename(change->path, change->from, ignored);
                if (!change->kept.empty()) {
                    bringBack(change->kept, change->path, change->file);
                }
                break;
        }
    }
}

// Clearing the name as well keeps a later sync from unlinking it again; forget() can no longer
// bring these files back.
void UnsyncedWrites::dropKept() {
    for (NameChange& change : changes_) {
        notDeleted(change.kept);
        change.kept.clear();
    }
}

}  // namespace faults
