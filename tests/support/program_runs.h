#pragma once

#include <string>
#include <vector>

#include "testing/child_process.h"

// The real programs beside the test program, and running one in a game folder as a user would.
namespace testsupport {

// The file `name` in the test program's own folder (where every program of the build lands).
std::string programPath(const std::string& name);

// <build>/test-tmp, where the temporary folders of the tests lie.
std::string testTemporaryRoot();

// An empty file for standard input, so that every wait for a key ends at once.
std::string emptyInputFile();

// Copies the program `name` from the test program's folder into `folder`, keeping it
// executable; returns the copy's path. Throws std::runtime_error when it cannot.
std::string copyProgramInto(const std::string& folder, const std::string& name);

// Runs the program `program` that lies in `folder` (nothing is copied) with `folder` as its
// working folder and standard input from an empty file, so every wait for a key ends.
platform::ChildResult runIn(const std::string& folder, const std::string& program,
                            const std::vector<std::string>& arguments = {});

}  // namespace testsupport
