#include "tests/support/program_runs.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/platform.h"
#include "tests/support/file_contents.h"

namespace testsupport {

namespace fs = std::filesystem;

std::string programPath(const std::string& name) {
    return (fs::path(platform::realPlatform().processes.ownExecutableFolder()) / name).string();
}

std::string testTemporaryRoot() {
    fs::path bin(platform::realPlatform().processes.ownExecutableFolder());
    return (bin / ".." / "test-tmp").lexically_normal().string();
}

// Shared by every run.
std::string emptyInputFile() {
    fs::path root = testTemporaryRoot();
    fs::create_directories(root);
    fs::path empty = root / "empty-input";
    if (!fs::exists(empty)) {
        writeFile(empty.string(), "");
    }
    return empty.string();
}

std::string copyProgramInto(const std::string& folder, const std::string& name) {
    fs::path target = fs::path(folder) / name;
    std::error_code error;
    fs::remove(target, error);  // the Windows build's copy_file does not overwrite
    fs::copy_file(programPath(name), target, error);
    if (error) {
        throw std::runtime_error("cannot copy " + programPath(name) + " to " + target.string() +
                                 ": " + error.message());
    }
    fs::permissions(target, fs::perms::owner_exec, fs::perm_options::add, error);
    return target.string();
}

platform::ChildResult runIn(const std::string& folder, const std::string& program,
                            const std::vector<std::string>& arguments) {
    // As UTF-8 both ways, as the programs name files: the Windows build's C++ runtime would read
    // a plain string in its own way, and spoil a folder named in another script.
    return platform::runProgramCapturing((fs::u8path(folder) / fs::u8path(program)).u8string(),
                                         arguments, folder, emptyInputFile());
}

}  // namespace testsupport
