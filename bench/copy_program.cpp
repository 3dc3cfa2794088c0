#include "copy_program.h"

#include <filesystem>
#include <vector>

#include "paired_runs.h"
#include "plain_copy.h"
#include "platform/platform.h"
#include "testing/child_process.h"

namespace bench {

namespace {

const char* const kCopyFolder = "--copy-folder";
const char* const kCopyOver = "--copy-over";

void runCopyProgram(const std::vector<std::string>& arguments) {
    const platform::ChildResult copy =
        platform::runProgramCapturing(platform::ownProgramPath(), arguments, "", "");
    if (!copy.started || copy.exitCode != 0) {
        fail("the copy program failed (exit code " + std::to_string(copy.exitCode) +
             "): " + copy.standardError);
    }
}

}  // namespace

std::optional<int> runAsCopyProgram(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    platform::FileSystem& files = platform::realPlatform().files;
    if (mode == kCopyFolder && argc == 4) {
        plainCopyFolder(files, argv[2], argv[3]);
        return 0;
    }
    if (mode == kCopyOver && argc == 3) {
        plainCopyFolderOver(files, argv[2]);
        return 0;
    }
    return std::nullopt;
}

void copyFolderInAProgram(const std::string& from, const std::string& to) {
    if (copyWritesOver()) {
        runCopyProgram({kCopyOver, to});
    } else {
        runCopyProgram({kCopyFolder, from, to});
    }
}

double secondsOfAnEmptyCopyProgram(const std::string& folder) {
    std::filesystem::create_directories(folder);
    std::vector<double> walls;
    for (int start = 0; start < 5; ++start) {
        walls.push_back(timeRun(CpuOf::endedChildren, [&] {
                            runCopyProgram({kCopyOver, folder});
                        }).wall);
    }
    return median(walls);
}

}  // namespace bench
