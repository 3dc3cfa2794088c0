#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A fresh folder <build>/test-tmp/<name start><test name>-<unique>, removed with everything in it
// (read-only files too) at the end, unless the environment variable PELLOX_KEEP_TEST_FOLDERS is
// set (to look at it). Under the build folder, so that a test run leaves nothing elsewhere.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const std::string& nameStart = "");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    // A path inside the folder; `relative` uses '/'.
    std::string file(const std::string& relative) const;

  private:
    std::string path_;
};

// A temporary folder that is the current folder while it lives, as the game folder is for the
// programs, which work on paths relative to it; the previous current folder comes back at the end.
class CurrentTemporaryFolder {
  public:
    CurrentTemporaryFolder();
    ~CurrentTemporaryFolder();
    CurrentTemporaryFolder(const CurrentTemporaryFolder&) = delete;
    CurrentTemporaryFolder& operator=(const CurrentTemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Whole files inside the folder; `relative` uses '/'. write() makes the folders on the way.
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

  private:
    TemporaryFolder folder_;
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace testsupport
