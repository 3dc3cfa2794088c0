#include "unsynced_writes.h"

#include <unistd.h>

#include <filesystem>

#include "journal/file_names.h"
#include "posix/native_path.h"

namespace faults {
namespace {

// The programs write "database\bak\x" as often as "database/bak/x" or "./x": one form for all.
std::string samePathForm(const std::string& path) {
    std::string form =
        std::filesystem::path(platform::posix::toNativePath(path)).lexically_normal().string();
    while (form.size() > 1 && form.back() == '/') {
        form.pop_back();
    }
    return form.empty() ? "." : form;
}

// The journals lie in the game folder, the runs' current folder.
bool isJournal(const std::string& samePath) {
    namespace names = journal::names;
    return samePath == names::kInstallerRecord || samePath == names::kCountrySweepRecord ||
           samePath == names::kUninstallerRecord;
}

bool isInside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

}  // namespace

std::size_t UnsyncedWrites::opened(const std::string& path, bool newName) {
    const std::string name = samePathForm(path);
    for (File& file : files_) {
        file.gone = file.gone || file.path == name;  // emptied: what stood there before is gone
    }
    files_.push_back(File{name});
    if (newName && isJournal(name)) {
        changes_.push_back({NameChange::created, name, ""});
    }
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
            file.path = newPath + file.path.substr(oldPath.size());
        }
    }
}

std::string UnsyncedWrites::keepBeforeDeleting(const std::string& path) {
    const std::string name = samePathForm(path);
    if (!isJournal(name)) {
        return "";
    }
    // Beside the game folder, where no check of the folder looks.
    const std::string kept =
        "../.deleted-" + std::to_string(::getpid()) + "-" + std::to_string(kept_++);
    return ::link(name.c_str(), kept.c_str()) == 0 ? kept : "";
}

void UnsyncedWrites::deleted(const std::string& path, const std::string& kept) {
    const std::string gonePath = samePathForm(path);
    for (File& file : files_) {
        file.gone = file.gone || file.path == gonePath;
    }
    if (!kept.empty()) {
        changes_.push_back({NameChange::deleted, gonePath, kept});
    }
}

void UnsyncedWrites::notDeleted(const std::string& kept) {
    if (!kept.empty()) {
        ::unlink(kept.c_str());
    }
}

void UnsyncedWrites::folderSynced(const std::string& folder) {
    if (samePathForm(folder) != ".") {
        return;
    }
    for (const NameChange& change : changes_) {
        if (change.kind == NameChange::deleted) {
            ::unlink(change.kept.c_str());
        }
    }
    changes_.clear();
}

void UnsyncedWrites::forget() const {
    for (const File& file : files_) {
        if (!file.gone && file.written > file.synced) {
            if (::truncate(file.path.c_str(), static_cast<off_t>(file.synced)) != 0) {
                continue;  // no longer there (moved by other means): nothing to lose
            }
        }
    }
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        std::error_code ignored;
        switch (change->kind) {
            case NameChange::created:
                std::filesystem::remove(change->path, ignored);
                break;
            case NameChange::deleted:
                std::filesystem::create_hard_link(change->kept, change->path, ignored);
                ::unlink(change->kept.c_str());
                break;
        }
    }
}

}  // namespace faults
