#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "testing/child_process.h"

namespace uninstaller_e2e {

// A generated game folder under the build folder with the three programs' files a player copies
// in; removed at the end unless PELLOX_KEEP_TEST_FOLDERS is set.
class PatchedGameFolder {
  public:
    // `withInstaller`: copy pellox_06.exe in too.
    PatchedGameFolder(const std::string& name, bool withInstaller);
    ~PatchedGameFolder();
    PatchedGameFolder(const PatchedGameFolder&) = delete;
    PatchedGameFolder& operator=(const PatchedGameFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool exists(const std::string& relative) const;
    std::map<std::string, std::string> snapshot() const;

    // Runs a program of the folder in the folder, standard input an empty file so that every
    // wait for a key, the installer's started by the uninstaller included, ends at once.
    platform::ChildResult run(const std::string& program) const;

    // Waits up to `seconds` for the path to disappear; true when it did.
    bool waitUntilGone(const std::string& relative, int seconds) const;

  private:
    std::filesystem::path path_;
    std::filesystem::path emptyInput_;
};

// The folder of the running test program, where the programs under test are built.
std::filesystem::path buildOutputFolder();

}  // namespace uninstaller_e2e
