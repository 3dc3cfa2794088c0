#include "installer_e2e_folder.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/platform.h"

namespace installer_e2e {
namespace {

std::filesystem::path ownFolder() {
    return std::filesystem::path(platform::realPlatform().processes.ownExecutableFolder());
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace

GameFolder::GameFolder(const std::string& name) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::filesystem::path root = ownFolder().parent_path().parent_path() / "test-tmp";
    path_ = root / (name + "-" + std::to_string(stamp));
    std::filesystem::create_directories(path_);
    emptyInput_ = root / (name + "-" + std::to_string(stamp) + ".stdin");
    std::ofstream(emptyInput_, std::ios::binary);
    std::filesystem::copy_file(ownFolder() / "pellox_06.exe", path_ / "pellox_06.exe");
}

GameFolder::~GameFolder() {
    if (std::getenv("PELLOX_KEEP_TEST_FOLDERS") != nullptr) {
        return;
    }
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::remove(emptyInput_, ignored);
}

void GameFolder::write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string GameFolder::read(const std::string& relative) const {
    return readFile(path_ / relative);
}

bool GameFolder::exists(const std::string& relative) const {
    return std::filesystem::exists(path_ / relative);
}

platform::ChildResult GameFolder::runInstaller(const std::vector<std::string>& arguments) const {
    return platform::runProgramCapturing((path_ / "pellox_06.exe").string(), arguments,
                                         path_.string(), emptyInput_.string());
}

}  // namespace installer_e2e
