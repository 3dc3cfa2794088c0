#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace platform::posix {

// The matching names are read once, when the listing starts, and sorted as NTFS orders them:
// files that the caller creates, renames or replaces during the walk are neither visited
// twice nor picked up, and an entry deleted meanwhile is skipped.
class PosixDirectoryListing : public DirectoryListing {
  public:
    // `pattern` uses '/' only. nullptr when the folder cannot be read to its end.
    static std::unique_ptr<DirectoryListing> open(const std::string& pattern);

    bool next(std::string& name) override;

  private:
    PosixDirectoryListing(std::string folder, std::vector<std::string> names);

    std::string folder_;
    std::vector<std::string> names_;
    std::size_t position_ = 0;
};

}  // namespace platform::posix
