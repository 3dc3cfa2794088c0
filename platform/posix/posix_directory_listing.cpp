#include "posix/posix_directory_listing.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>

#include "posix/wildcard.h"

namespace platform::posix {

std::unique_ptr<DirectoryListing> PosixDirectoryListing::open(const std::string& pattern) {
    const std::size_t slash = pattern.rfind('/');
    std::string folder = ".";
    std::string wildcard = pattern;
    if (slash != std::string::npos) {
        folder = slash == 0 ? "/" : pattern.substr(0, slash);
        wildcard = pattern.substr(slash + 1);
    }
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) {
        return nullptr;
    }
    std::vector<std::string> names;
    // readdir ends a folder and fails in it alike, with nullptr: only errno tells them apart.
    errno = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && wildcardMatches(wildcard, name)) {
            names.push_back(name);
        }
        errno = 0;
    }
    const bool readToTheEnd = errno == 0;
    ::closedir(directory);
    if (!readToTheEnd) {
        return nullptr;
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return std::unique_ptr<DirectoryListing>(
        new PosixDirectoryListing(std::move(folder), std::move(names)));
}

PosixDirectoryListing::PosixDirectoryListing(std::string folder, std::vector<std::string> names)
    : folder_(std::move(folder)), names_(std::move(names)) {}

bool PosixDirectoryListing::next(std::string& name) {
    while (position_ < names_.size()) {
        const std::string& candidate = names_[position_++];
        struct stat info {};
        // Unlike stat, lstat looks at the link itself, so a link with a missing target is still
        // listed.
        if (::lstat((folder_ + "/" + candidate).c_str(), &info) == 0) {
            name = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace platform::posix
