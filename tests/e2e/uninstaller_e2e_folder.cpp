#include "uninstaller_e2e_folder.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/platform.h"
#include "samplegame/sample_game.h"
#include "tests/support/file_contents.h"
#include "tests/support/no_byte_lost.h"
#include "tests/support/program_runs.h"

namespace uninstaller_e2e {

std::filesystem::path buildOutputFolder() {
    return std::filesystem::path(platform::realPlatform().processes.ownExecutableFolder());
}

// A blank in the folder name: the installer must still get "/uninstall" as one argument.
PatchedGameFolder::PatchedGameFolder(const std::string& name, bool withInstaller)
    : folder_("uninstaller " + name + " "),
      path_(folder_.path()),
      emptyInput_(testsupport::emptyInputFile()) {
    samplegame::Options options;
    options.seed = 7;
    options.withPatchArtFiles = true;
    samplegame::generateGameFolder(path_.string(), options);
    testsupport::copyProgramInto(folder_.path(), "Pellox-UnInstall.exe");
    if (withInstaller) {
        testsupport::copyProgramInto(folder_.path(), "pellox_06.exe");
    }
    // expectedAfterUninstall leaves out this file by its name, so the two must change together.
    testsupport::writeFile(path_ / "Sorrel-Patch ReadMe.txt", "readme\r\n");
}

PatchedGameFolder::PatchedGameFolder(const std::string& name, const PatchedGameFolder& original)
    : folder_("uninstaller " + name + " "),
      path_(folder_.path()),
      emptyInput_(testsupport::emptyInputFile()) {
    testsupport::copyFolder(original.path().string(), path_.string());
}

PatchedGameFolder::~PatchedGameFolder() {
    if (std::getenv("PELLOX_KEEP_TEST_FOLDERS") != nullptr) {
        return;
    }
    // A destructor must not throw, and many folders never had a settings file. Files with other
    // suffixes are left to the test that made them.
    std::error_code ignored;
    std::filesystem::remove(besideFolder(".stand-in"), ignored);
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

void PatchedGameFolder::useInstallerStandIn(const std::vector<std::string>& settings) const {
    // Removed first: the Windows build's copy_file does not overwrite.
    std::filesystem::remove(path_ / "pellox_06.exe");
    std::filesystem::copy_file(buildOutputFolder() / "installer_stand_in.exe",
                               path_ / "pellox_06.exe");
    std::ofstream out(besideFolder(".stand-in"), std::ios::binary | std::ios::trunc);
    out << "real=" << (buildOutputFolder() / "pellox_06.exe").string() << "\n";
    out << "input=" << emptyInput_.string() << "\n";
    for (const std::string& setting : settings) {
        out << setting << "\n";
    }
}

std::filesystem::path PatchedGameFolder::besideFolder(const std::string& suffix) const {
    // Joined as text, since "/" would put the file inside the folder: "/tmp/game" and ".started"
    // give "/tmp/game.started".
    return path_.string() + suffix;
}

std::map<std::string, std::string> expectedAfterUninstall(
    const std::map<std::string, std::string>& beforeInstall) {
    std::map<std::string, std::string> expected;
    for (const auto& [path, content] : beforeInstall) {
        // All of art/ can go only because the generated folder holds nothing but the patch's flags
        // there.
        if (path.rfind("art/", 0) == 0 || path == "pellox_06.exe" ||
            path == "Pellox-UnInstall.exe" || path == "Sorrel-Patch ReadMe.txt") {
            continue;
        }
        // Both a badge and its saved copy match, as sanmarino2.tga and sanmarino2.tga.sav do.
        // Other .sav files, such as database/country100.sav, do not and keep their names.
        const bool pairBadge = path.rfind("badges/Leagues/", 0) == 0 &&
                               (path.find("/Netherland1.tga") != std::string::npos ||
                                path.find("/sanmarino") != std::string::npos);
        if (!pairBadge) {
            expected[path] = content;
            continue;
        }
        const std::string suffix = ".sav";
        if (path.size() > suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
            // The content saved in sanmarino2.tga.sav is expected under sanmarino2.tga, and the
            // .sav name is gone. A badge without a saved copy gets no entry at all.
            expected[path.substr(0, path.size() - suffix.size())] = content;
        }
    }
    return expected;
}

UninstallerEnd runUninstaller(const std::filesystem::path& program,
                              const std::filesystem::path& workingFolder,
                              const std::filesystem::path& input, bool expectMessage) {
    const std::filesystem::path probe = buildOutputFolder() / "uninstaller_window_probe.exe";
    UninstallerEnd end;
    if (!std::filesystem::exists(probe)) {
        end.run = platform::runProgramCapturing(program.string(), {}, workingFolder.string(),
                                                input.string());
        end.message = end.run.standardError;
        // One line end is cut off, so that the message reads the same as the one taken from a box.
        if (end.message.size() >= 2 &&
            end.message.compare(end.message.size() - 2, 2, "\r\n") == 0) {
            end.message.resize(end.message.size() - 2);
        }
        return end;
    }
    platform::ChildResult box;
    std::thread prober;
    // The uninstaller waits in its box until OK is pressed, so the probe has to run at the same
    // time. Without expectMessage nothing here presses OK, and the message stays empty.
    if (expectMessage) {
        prober = std::thread([&] {
            box = platform::runProgramCapturing(probe.string(), {"dialog", "300"},
                                                buildOutputFolder().string(), "");
        });
    }
    end.run =
        platform::runProgramCapturing(program.string(), {}, workingFolder.string(), input.string());
    if (expectMessage) {
        prober.join();
        // "text=" and the message, then "visible=" and a count, each line ended by CR LF.
        const std::string& said = box.standardOutput;
        // With "text=abc", CR LF and "visible=0", start is 0 and stop is 8, so 3 characters from
        // position 5 are taken. Line breaks within the message are kept. When no box appeared,
        // neither mark is found and the message stays empty.
        const std::size_t start = said.find("text=");
        const std::size_t stop = said.find("\r\nvisible=");
        if (start != std::string::npos && stop != std::string::npos && stop > start) {
            end.message = said.substr(start + 5, stop - start - 5);
        }
    }
    return end;
}

bool PatchedGameFolder::waitUntilGone(const std::string& relative, int seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The path is looked at before the clock, so a file that went during the last sleep still
    // counts as gone.
    while (exists(relative)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

}  // namespace uninstaller_e2e
