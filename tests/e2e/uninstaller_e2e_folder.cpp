#include "uninstaller_e2e_folder.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/platform.h"
#include "samplegame/sample_game.h"

namespace uninstaller_e2e {

std::filesystem::path buildOutputFolder() {
    return std::filesystem::path(platform::realPlatform().processes.ownExecutableFolder());
}

PatchedGameFolder::PatchedGameFolder(const std::string& name, bool withInstaller) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::filesystem::path root = buildOutputFolder().parent_path().parent_path() / "test-tmp";
    // A blank in the folder name: the installer must still get "/uninstall" as one argument.
    path_ = root / ("uninstaller " + name + "-" + std::to_string(stamp));
    emptyInput_ = root / ("uninstaller-" + name + "-" + std::to_string(stamp) + ".stdin");

    samplegame::Options options;
    options.seed = 7;
    options.withPatchArtFiles = true;
    samplegame::generateGameFolder(path_.string(), options);
    std::ofstream(emptyInput_, std::ios::binary);

    std::filesystem::copy_file(buildOutputFolder() / "Pellox-UnInstall.exe",
                               path_ / "Pellox-UnInstall.exe");
    if (withInstaller) {
        std::filesystem::copy_file(buildOutputFolder() / "pellox_06.exe", path_ / "pellox_06.exe");
    }
    std::ofstream(path_ / "Sorrel-Patch ReadMe.txt", std::ios::binary) << "readme\r\n";
}

PatchedGameFolder::~PatchedGameFolder() {
    if (std::getenv("PELLOX_KEEP_TEST_FOLDERS") != nullptr) {
        return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::remove(emptyInput_, ignored);
}

bool PatchedGameFolder::exists(const std::string& relative) const {
    return std::filesystem::exists(path_ / relative);
}

std::map<std::string, std::string> PatchedGameFolder::snapshot() const {
    return samplegame::snapshotFolder(path_.string());
}

platform::ChildResult PatchedGameFolder::run(const std::string& program) const {
    return platform::runProgramCapturing((path_ / program).string(), {}, path_.string(),
                                         emptyInput_.string());
}

bool PatchedGameFolder::waitUntilGone(const std::string& relative, int seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (exists(relative)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

}  // namespace uninstaller_e2e
