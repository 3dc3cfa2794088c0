// A game folder whose name has letters the ANSI code page of a Western Windows lacks (the game
// folder of a Russian player): the installer, the uninstaller and korvel work there as anywhere.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "samplegame/sample_game.h"
#include "tests/support/program_runs.h"
#include "tests/support/temporary_folder.h"
#include "uninstaller_e2e_folder.h"

namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::string>;

// UTF-8, as the programs and the test kit name files.
const char kFolderName[] = u8"Игры Зорван";

// Renames a folder, trying again for a while: a program that just ended (the uninstaller's batch
// file) may still have it as its current folder for a moment.
bool renameFolder(const fs::path& from, const fs::path& to) {
    std::error_code error;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::rename(from, to, error);
        if (!error) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

bool waitUntilGone(const fs::path& path, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (fs::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

TEST(NonAnsiFolder, InstallUninstallAndKorvelComplete) {
    // The game is made, and looked at, under a plain name: the sample game's writer and the
    // snapshot take their paths as the C runtime does. Only the runs see the other name.
    const testsupport::TemporaryFolder root("non-ANSI ");
    const fs::path plain = fs::path(root.path()) / "game";
    const std::string named = root.path() + "/" + kFolderName;
    const fs::path namedPath = fs::u8path(named);
    samplegame::Options options;
    options.seed = 5;
    options.artArchiveBytes = 8 * 1024;
    options.clubsPerCountry = 1;
    options.playersPerClub = 2;
    options.withPatchArtFiles = true;
    samplegame::generateGameFolder(plain.string(), options);
    for (const char* program : {"pellox_06.exe", "Pellox-UnInstall.exe"}) {
        testsupport::copyProgramInto(plain.string(), program);
    }
    testsupport::copyProgramInto((plain / "database").string(), "korvel.exe");
    const Snapshot beforeInstall = samplegame::snapshotFolder(plain.string());
    ASSERT_TRUE(renameFolder(plain, namedPath));

    const platform::ChildResult install = testsupport::runIn(named, "pellox_06.exe");
    ASSERT_TRUE(install.started) << install.standardError;
    ASSERT_EQ(install.exitCode, 0) << install.standardOutput << install.standardError;
    ASSERT_TRUE(fs::exists(namedPath / "quenvar_06.dontdelete"));

    // Under Wine the probe plays the player at the installer's console, which the uninstaller
    // opens for it.
    const fs::path probe = uninstaller_e2e::buildOutputFolder() / "uninstaller_window_probe.exe";
    platform::ChildResult keys;
    std::thread keyPresser;
    if (fs::exists(probe)) {
        keyPresser = std::thread([&] {
            keys = platform::runProgramCapturing(probe.string(), {"presskeys", "900"},
                                                 probe.parent_path().string(), "");
        });
    }
    const platform::ChildResult uninstall = testsupport::runIn(named, "Pellox-UnInstall.exe");
    if (keyPresser.joinable()) {
        keyPresser.join();
        EXPECT_EQ(keys.exitCode, 0) << keys.standardOutput;
    }
    ASSERT_TRUE(uninstall.started) << uninstall.standardError;
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.standardError;
    EXPECT_TRUE(waitUntilGone(namedPath / "Pellox-UnInstall.exe", 20));
    EXPECT_TRUE(waitUntilGone(namedPath / "del_Pellox-UnInstall.bat", 20));

    // A look under the plain name: the uninstall gave the game back.
    ASSERT_TRUE(renameFolder(namedPath, plain));
    const Snapshot expected = uninstaller_e2e::expectedAfterUninstall(beforeInstall);
    const Snapshot after = samplegame::snapshotFolder(plain.string());
    EXPECT_TRUE(after == expected) << samplegame::describeDifferences(expected, after);
    ASSERT_TRUE(renameFolder(plain, namedPath));

    const platform::ChildResult korvel =
        testsupport::runIn(named + "/database", "korvel.exe", {"-run"});
    ASSERT_TRUE(korvel.started) << korvel.standardError;
    EXPECT_EQ(korvel.exitCode, 0) << korvel.standardError;
    EXPECT_EQ(korvel.standardError, "");
    // One result line for each of the 206 country files.
    std::size_t results = 0;
    for (std::size_t at = korvel.standardOutput.find(".sav: "); at != std::string::npos;
         at = korvel.standardOutput.find(".sav: ", at + 1)) {
        ++results;
    }
    EXPECT_EQ(results, 206u) << korvel.standardOutput;
}

}  // namespace
