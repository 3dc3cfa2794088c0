#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "testing/child_process.h"

namespace installer_e2e {

// A fresh game folder under the build folder, with the real installer copied in; removed at the
// end unless PELLOX_KEEP_TEST_FOLDERS is set.
class GameFolder {
  public:
    explicit GameFolder(const std::string& name);
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

    // Starts the installer in the folder as a user would: standard input an empty file, so every
    // wait for a key ends at once.
    platform::ChildResult runInstaller(const std::vector<std::string>& arguments) const;

  private:
    std::filesystem::path path_;
    std::filesystem::path emptyInput_;
};

}  // namespace installer_e2e
