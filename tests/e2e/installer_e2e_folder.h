#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "testing/child_process.h"
#include "tests/support/temporary_folder.h"

namespace installer_e2e {

// A temporary game folder with the real installer copied in.
class GameFolder {
  public:
    explicit GameFolder(const std::string& name);

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

    // Starts the installer in the folder as a user would: standard input an empty file, so every
    // wait for a key ends at once.
    platform::ChildResult runInstaller(const std::vector<std::string>& arguments) const;

  private:
    testsupport::TemporaryFolder folder_;
    std::filesystem::path path_;
};

}  // namespace installer_e2e
