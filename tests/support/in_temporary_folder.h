#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"

namespace testsupport {

// Each test runs in a fresh temporary folder of its own, made the current folder: the rewriter
// works on bare file names in the current folder, as the programs do.
class InTemporaryFolder : public ::testing::Test {
  protected:
    static void writeFile(const std::string& name, const std::string& bytes) {
        testsupport::writeFile(name, bytes);
    }
    static std::string readFile(const std::string& name) { return testsupport::readFile(name); }
    static bool exists(const std::string& name) { return std::filesystem::exists(name); }

    CurrentTemporaryFolder folder_;
};

}  // namespace testsupport
