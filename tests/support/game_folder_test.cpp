/*
 * Gives tests a folder of their own, copies of built programs to run in it, and whole-file reading
 * and writing. The folders lie in test-tmp beside the folder of the test executable and are named
 * after the running test. A test usually creates a TemporaryFolder, puts a program there with
 * copyProgramInto and starts it with runIn; the destructor clears the folder away.
 */
#include "tests/support/game_folder_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/platform.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

fs::path testTemporaryRoot() {
    fs::path bin(platform::realPlatform().processes.ownExecutableFolder());
    // The ".." is resolved in the text alone: build/bin becomes build/test-tmp.
    return (bin / ".." / "test-tmp").lexically_normal();
}

std::string currentTestName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        test == nullptr ? "no-test" : std::string(test->test_suite_name()) + "." + test->name();
    // Parameterised tests have slashes in their names, which would otherwise act as folder
    // separators: "A/B.C/0" becomes "A_B.C_0".
    for (char& c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '.' || c == '-' || c == '_';
        if (!plain) {
            c = '_';
        }
    }
    return name;
}

// An empty file shared by every run: standard input that ends at once.
std::string emptyInputFile() {
    fs::path root = testTemporaryRoot();
    fs::create_directories(root);
    fs::path empty = root / "empty-input";
    if (!fs::exists(empty)) {
        writeFile(empty.string(), "");
    }
    return empty.string();
}

}  // namespace

std::string programPath(const std::string& name) {
    return (fs::path(platform::realPlatform().processes.ownExecutableFolder()) / name).string();
}

TemporaryFolder::TemporaryFolder() {
    fs::path root = testTemporaryRoot();
    fs::create_directories(root);
    std::mt19937_64 unique(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = root / (currentTestName() + "-" + std::to_string(unique() % 1000000));
        std::error_code error;
        // For a name already taken this returns false, so the loop tries another number, and two
        // test processes cannot end up with the same folder.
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
    // The error_code overloads keep file system errors from being thrown out of the destructor.
    std::error_code error;
    if (fs::remove_all(path_, error) != static_cast<std::uintmax_t>(-1) && !error) {
        return;
    }
    // Files or folders a test made read-only: writable again, then once more.
    error.clear();
    for (auto it = fs::recursive_directory_iterator(path_, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // An entry gets its rights before increment steps into it, so a locked folder can be
        // listed by the time its contents are due.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(path_, error);
}

std::string TemporaryFolder::file(const std::string& relative) const {
    return (fs::path(path_) / fs::path(relative)).string();
}

std::string copyProgramInto(const std::string& folder, const std::string& name) {
    fs::path target = fs::path(folder) / name;
    std::error_code error;
    fs::remove(target, error);  // the Windows build's copy_file does not overwrite
    // If the old copy could not be removed, its error is overwritten here.
    fs::copy_file(programPath(name), target, error);
    if (error) {
        throw std::runtime_error("cannot copy " + programPath(name) + " to " + target.string() +
                                 ": " + error.message());
    }
    fs::permissions(target, fs::perms::owner_exec, fs::perm_options::add, error);
    return target.string();
}

// The folder is both where the program lies and where it runs. A program that reads its input
// meets the end at once and does not wait.
platform::ChildResult runIn(const std::string& folder, const std::string& program,
                            const std::vector<std::string>& arguments) {
    return platform::runProgramCapturing((fs::path(folder) / program).string(), arguments, folder,
                                         emptyInputFile());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes no folders on the way, so a missing parent folder ends in the exception below.
void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace testsupport
