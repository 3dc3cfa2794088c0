#pragma once

#include <string>
#include <vector>

#include "testing/child_process.h"

// What end-to-end tests share: the real programs beside the test program, temporary game
// folders under the build folder, and running a program in such a folder as a user would.
namespace testsupport {

// The file `name` in the test program's own folder (where every program of the build lands).
std::string programPath(const std::string& name);

// A fresh folder <build>/test-tmp/<test name>-<unique>, removed with everything in it at the
// end, unless the environment variable PELLOX_KEEP_TEST_FOLDERS is set (to look at it).
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    // A path inside the folder; `relative` uses '/'.
    std::string file(const std::string& relative) const;

  private:
    std::string path_;
};

// Copies the program `name` from the test program's folder into `folder`, keeping it
// executable; returns the copy's path. Throws std::runtime_error when it cannot.
std::string copyProgramInto(const std::string& folder, const std::string& name);

// Runs the program `program` that lies in `folder` (nothing is copied) with `folder` as its
// working folder and standard input from an empty file, so every wait for a key ends.
platform::ChildResult runIn(const std::string& folder, const std::string& program,
                            const std::vector<std::string>& arguments = {});

// Whole-file helpers for test expectations; both throw std::runtime_error on failure.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);

}  // namespace testsupport
