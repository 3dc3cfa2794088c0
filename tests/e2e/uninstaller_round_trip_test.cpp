#include <gtest/gtest.h>

#include <map>
#include <string>

#include "samplegame/sample_game.h"
#include "uninstaller_e2e_folder.h"

namespace {

using Snapshot = std::map<std::string, std::string>;

// What a game folder must look like after the uninstaller, given how it looked before the
// install: the patch's flags gone with their folders, each league badge of the pair replaced
// by its saved copy where one was set aside and gone where none was, the patch's programs and
// readme gone, every other byte as it was.
Snapshot expectedAfterUninstall(const Snapshot& beforeInstall) {
    Snapshot expected;
    for (const auto& [path, content] : beforeInstall) {
        if (path.rfind("art/", 0) == 0 || path == "pellox_06.exe" ||
            path == "Pellox-UnInstall.exe" || path == "Sorrel-Patch ReadMe.txt") {
            continue;
        }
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
            expected[path.substr(0, path.size() - suffix.size())] = content;
        }
    }
    return expected;
}

TEST(UninstallerEndToEnd, InstallThenUninstallGivesBackTheGameFolder) {
    uninstaller_e2e::PatchedGameFolder folder("round trip", true);
    const Snapshot beforeInstall = folder.snapshot();
    // The generated art folder holds only the patch's flags, so all of it must go.
    ASSERT_EQ(beforeInstall.count("art/items/countryFlags/flags60x30/Netherlands.tpi"), 1u);
    ASSERT_EQ(beforeInstall.count("badges/Leagues/Leagues32/sanmarino2.tga.sav"), 0u);

    const platform::ChildResult install = folder.run("pellox_06.exe");
    ASSERT_TRUE(install.started);
    ASSERT_EQ(install.exitCode, 0) << install.standardOutput << install.standardError;
    ASSERT_TRUE(folder.exists("quenvar_06.dontdelete"));
    ASSERT_NE(folder.snapshot(), beforeInstall) << "the install changed nothing";

    const platform::ChildResult uninstall = folder.run("Pellox-UnInstall.exe");
    ASSERT_TRUE(uninstall.started);
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.standardError;

    // The batch file outlives the uninstaller: give it a moment to delete both files.
    EXPECT_TRUE(folder.waitUntilGone("Pellox-UnInstall.exe", 20));
    EXPECT_TRUE(folder.waitUntilGone("del_Pellox-UnInstall.bat", 20));

    const Snapshot after = folder.snapshot();
    const Snapshot expected = expectedAfterUninstall(beforeInstall);
    EXPECT_TRUE(after == expected) << samplegame::describeDifferences(expected, after);
}

}  // namespace
