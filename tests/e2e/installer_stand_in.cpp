// Stands in for pellox_06.exe where the uninstaller's end-to-end tests need a run of the
// installer that a player brings about by hand. It runs the real installer with the arguments it
// was given, in the same folder, standard input from an empty file. What else to do around that
// run it reads from the file beside its folder, named like the folder followed by ".stand-in"
// (outside the game folder, so it shows in no snapshot), one "key=value" a line:
//
//   real=<path>      the real installer
//   input=<path>     an empty file, its standard input
//   started=<path>   a file to create once started
//   release=<path>   a file to wait for, up to two minutes, before the real run
//   skip=1           no real run at all
//   exit=<code>      the exit code to end with instead of the real installer's (3221225786 is
//                    what Windows gives a program whose console window was closed)
#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "testing/child_process.h"

namespace {

std::map<std::string, std::string> readSettings() {
    std::string folder = platform::realPlatform().processes.ownExecutableFolder();
    folder.pop_back();  // its separator
    std::map<std::string, std::string> settings;
    std::ifstream in(folder + ".stand-in", std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            settings[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> settings = readSettings();
    platform::FileSystem& files = platform::realPlatform().files;
    if (!settings["started"].empty()) {
        if (auto file = files.openForWriting(settings["started"], nullptr)) {
            (void)file->close();  // its name alone tells that the installer was started
        }
    }
    const std::string& release = settings["release"];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!release.empty() && files.lookAt(release).entry == platform::Entry::nothing &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    int exitCode = 0;
    if (settings["skip"].empty()) {
        const platform::ChildResult real = platform::runProgramCapturing(
            settings["real"], std::vector<std::string>(argv + 1, argv + argc), "",
            settings["input"]);
        exitCode = real.started ? real.exitCode : 99;
    }
    if (!settings["exit"].empty()) {
        exitCode = static_cast<int>(static_cast<std::uint32_t>(std::stoul(settings["exit"])));
    }
    return exitCode;
}
