/*
 * Makes a new, uniquely named folder under the test root for each object and deletes it when the
 * object ends; the second class also makes its folder the process's current one. There the order
 * of members matters: the folder is created before its path is copied, and the destructor body
 * leaves the folder before the member's own destructor deletes it, since some platforms refuse to
 * delete a current folder.
 */
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <system_error>

#include "tests/support/file_contents.h"
#include "tests/support/program_runs.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

std::string currentTestName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        test == nullptr ? "no-test" : std::string(test->test_suite_name()) + "." + test->name();
    // A parameterized test has '/' in its name, which would add a folder level: Sizes/Io.Read/0
    // becomes Sizes_Io.Read_0.
    for (char& c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '.' || c == '-' || c == '_';
        if (!plain) {
            c = '_';
        }
    }
    return name;
}

}  // namespace

TemporaryFolder::TemporaryFolder(const std::string& nameStart) {
    fs::path root = testTemporaryRoot();
    fs::create_directories(root);
    std::mt19937_64 unique(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate =
            root / (nameStart + currentTestName() + "-" + std::to_string(unique() % 1000000));
        std::error_code error;
        // False without an error when the name is taken already, so another number is tried; true
        // only for a folder this object made, which it may therefore delete.
        if (fs::create_directory(candidate, error)) {
            path_ = candidate.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder under " + root.string());
}

TemporaryFolder::~TemporaryFolder() {
    if (std::getenv("PELLOX_KEEP_TEST_FOLDERS") != nullptr) {
        return;
    }
    std::error_code error;
    if (fs::remove_all(path_, error) != static_cast<std::uintmax_t>(-1) && !error) {
        return;
    }
    // Files or folders a test made read-only: writable again, then once more.
    error.clear();
    // A failed permission change does not end the walk, because increment() sets `error` anew
    // before it is tested.
    for (auto it = fs::recursive_directory_iterator(path_, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(path_, error);
}

std::string TemporaryFolder::file(const std::string& relative) const {
    return (fs::path(path_) / fs::path(relative)).string();
}

CurrentTemporaryFolder::CurrentTemporaryFolder()
    : path_(folder_.path()), previous_(fs::current_path()) {
    fs::current_path(path_);
}

CurrentTemporaryFolder::~CurrentTemporaryFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

void CurrentTemporaryFolder::write(const std::string& relative, const std::string& bytes) const {
    writeFile(path_ / relative, bytes);
}

std::string CurrentTemporaryFolder::read(const std::string& relative) const {
    return readFile(path_ / relative);
}

bool CurrentTemporaryFolder::exists(const std::string& relative) const {
    return fs::exists(path_ / relative);
}

}  // namespace testsupport
