#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "samplegame/sample_game.h"
#include "uninstaller_e2e_folder.h"

namespace {

using Snapshot = std::map<std::string, std::string>;

platform::ChildResult runProbe(const std::filesystem::path& probe, const std::string& mode) {
    // Installs under Wine take minutes on a busy machine.
    return platform::runProgramCapturing(probe.string(), {mode, "900"},
                                         probe.parent_path().string(), "");
}

struct RoundTripCase {
    const char* name;
    const char* missingFile;  // a game file the player's folder lacks, or nullptr
    int installExitCode;      // 2: complete, with a warning
};

const RoundTripCase kRoundTripCases[] = {
    {"Complete", nullptr, 0},
    // The installer skips a missing country file with a warning, installing and uninstalling.
    {"CompleteWithAWarning", "database/country100.sav", 2},
};

class UninstallerEndToEnd : public testing::TestWithParam<RoundTripCase> {};

TEST_P(UninstallerEndToEnd, InstallThenUninstallGivesBackTheGameFolder) {
    uninstaller_e2e::PatchedGameFolder folder("round trip", true);
    if (GetParam().missingFile != nullptr) {
        std::filesystem::remove(folder.path() / GetParam().missingFile);
    }
    const Snapshot beforeInstall = folder.snapshot();
    // The generated art folder holds only the patch's flags, so all of it must go.
    ASSERT_EQ(beforeInstall.count("art/items/countryFlags/flags60x30/Netherlands.tpi"), 1u);
    ASSERT_EQ(beforeInstall.count("badges/Leagues/Leagues32/sanmarino2.tga.sav"), 0u);

    const platform::ChildResult install = folder.run("pellox_06.exe");
    ASSERT_TRUE(install.started);
    ASSERT_EQ(install.exitCode, GetParam().installExitCode)
        << install.standardOutput << install.standardError;
    ASSERT_TRUE(folder.exists("quenvar_06.dontdelete"));
    ASSERT_NE(folder.snapshot(), beforeInstall) << "the install changed nothing";

    // Only the Windows build has the probe. There the installer runs in a console of its own,
    // whose input is the player's, not ours: the probe presses the keys the player would press,
    // and watches that no window of the uninstaller ever shows.
    const std::filesystem::path probe =
        uninstaller_e2e::buildOutputFolder() / "uninstaller_window_probe.exe";
    const bool withProbe = std::filesystem::exists(probe);
    platform::ChildResult keys;
    platform::ChildResult watch;
    std::thread keyPresser;
    std::thread watcher;
    if (withProbe) {
        keyPresser = std::thread([&] { keys = runProbe(probe, "presskeys"); });
        watcher = std::thread([&] { watch = runProbe(probe, "watch"); });
    }
    const platform::ChildResult uninstall = folder.run("Pellox-UnInstall.exe");
    if (withProbe) {
        keyPresser.join();
        watcher.join();
        EXPECT_EQ(keys.exitCode, 0) << keys.standardOutput;
        EXPECT_EQ(watch.exitCode, 0) << watch.standardOutput;
        EXPECT_EQ(watch.standardOutput, "visible=0\r\n");
    }
    ASSERT_TRUE(uninstall.started);
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.standardError;

    // The batch file outlives the uninstaller: give it a moment to delete both files.
    EXPECT_TRUE(folder.waitUntilGone("Pellox-UnInstall.exe", 20));
    EXPECT_TRUE(folder.waitUntilGone("del_Pellox-UnInstall.bat", 20));

    const Snapshot after = folder.snapshot();
    const Snapshot expected = uninstaller_e2e::expectedAfterUninstall(beforeInstall);
    EXPECT_TRUE(after == expected) << samplegame::describeDifferences(expected, after);
}

INSTANTIATE_TEST_SUITE_P(Cases, UninstallerEndToEnd, testing::ValuesIn(kRoundTripCases),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
