#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace uninstaller_test {

// A fresh, empty folder that is the current folder while the object lives, since the uninstaller
// works on paths relative to it. Removed again afterwards.
class TempGameFolder {
  public:
    TempGameFolder();
    ~TempGameFolder();
    TempGameFolder(const TempGameFolder&) = delete;
    TempGameFolder& operator=(const TempGameFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// Writes a file (creating its folders); `relativePath` uses '/'.
void writeFile(const std::string& relativePath, const std::string& content);
// Creates a folder with its parents.
void makeFolder(const std::string& relativePath);
// Every entry under the current folder: files as path -> content, folders as "path/" -> "".
// Lock files (".lock") are listed without their content.
std::map<std::string, std::string> snapshotCurrentFolder();
std::string readFile(const std::string& relativePath);

}  // namespace uninstaller_test
