// The installer's checks before it touches anything: which texts a user sees, in which order,
// and that a refusal leaves the folder exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "exitstatus/exit_status.h"
#include "installer/run_installer.h"
#include "installer_test_platform.h"
#include "samplegame/sample_game.h"

namespace {

using installer_test::TestPlatform;
using testsupport::CurrentTemporaryFolder;

const std::string kEditorMissing =
    "Zorvan-Editor wasn't found. That means you haven't installed the editor or this patch was "
    "not placed in the Zorvan-Folder. Patch will not be installed.\r\n\r\n<pause>";
const std::string kBeta =
    "Beta Patch found. Please uninstall the Betapatch first. Therefor you need the "
    "Betapatch-Installer.\r\nAfter uninstallation, execute this patch again to install it.\r\n"
    "<pause>";
const std::string k2005 =
    "Patch for Zorvan 2005 found. Please uninstall the Zorvan2005 patch first. Therefor you need "
    "the Zorvan 2005 patch-Installer.\r\nAfter uninstallation, execute this patch again to "
    "install it.\r\n<pause>";
const std::string kAlreadyInstalled =
    "Patch is already installed. Aborting installation.\r\nTo uninstall the patch please execute "
    "the file \"Pellox-UnInstall.exe\".\r\n<pause>";
const std::string kInstallNotice =
    "ATTENTION: Before installing new database updates or game updates you have to uninstall this "
    "patch by executing the file \"Pellox-UnInstall.exe\". Otherwise your database will be "
    "corrupt. After installing the updates this patch can be installed again.\r\n\r\n";
const std::string kPleaseWait = "This will take some time. Please wait until the window closes...";

int runWith(TestPlatform& test, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "pellox_06.exe");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return installer::runInstallerProgram(static_cast<int>(arguments.size()), argv.data(),
                                          test.platform);
}

struct Refusal {
    const char* situation;
    std::vector<std::string> files;  // present in the game folder
    std::vector<std::string> arguments;
    const std::string& texts;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.situation;
}

class RefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, PrintsItsTextsWaitsAndChangesNothing) {
    const Refusal& refusal = GetParam();
    CurrentTemporaryFolder game;
    for (const std::string& file : refusal.files) {
        if (file.back() == '/') {
            std::filesystem::create_directories(game.path() / file);
        } else {
            game.write(file, "");
        }
    }
    game.write("database/countries.sav", "San Marino\r\n");
    const auto before = samplegame::snapshotFolder(game.path().string());
    TestPlatform test;

    EXPECT_EQ(runWith(test, refusal.arguments), exitstatus::kRefused);

    EXPECT_EQ(test.console.output, refusal.texts);
    EXPECT_EQ(test.console.errors, "");
    EXPECT_EQ(samplegame::snapshotFolder(game.path().string()), before);
}

const std::vector<std::string> kAllMarkers = {"quenvar.dontdelete", "quenvar_03.dontdelete",
                                              "quenvar_06.dontdelete", "Pellox-UnInstall.exe"};

INSTANTIATE_TEST_SUITE_P(
    Installer, RefusalTest,
    testing::Values(
        Refusal{"no editor, whatever markers exist", kAllMarkers, {"/uninstall"}, kEditorMissing},
        Refusal{"a folder named like the editor", {"editor.exe/"}, {}, kEditorMissing},
        Refusal{"beta marker checked before the own marker",
                {"editor.exe", "quenvar.dontdelete", "quenvar_06.dontdelete"},
                {},
                kBeta},
        Refusal{"beta marker before the 2005 marker",
                {"editor.exe", "quenvar.dontdelete", "quenvar_03.dontdelete"},
                {},
                kBeta},
        Refusal{"2005 marker", {"editor.exe", "quenvar_03.dontdelete"}, {}, k2005},
        Refusal{"installed, started again",
                {"editor.exe", "quenvar_06.dontdelete", "Pellox-UnInstall.exe"},
                {},
                kAlreadyInstalled},
        Refusal{"uninstall without the uninstaller",
                {"editor.exe", "quenvar_06.dontdelete"},
                {"/uninstall"},
                kAlreadyInstalled},
        Refusal{"argument in capitals",
                {"editor.exe", "quenvar_06.dontdelete", "Pellox-UnInstall.exe"},
                {"/UNINSTALL"},
                kAlreadyInstalled},
        Refusal{"argument without the slash",
                {"editor.exe", "quenvar_06.dontdelete", "Pellox-UnInstall.exe"},
                {"uninstall"},
                kAlreadyInstalled},
        Refusal{"a second argument",
                {"editor.exe", "quenvar_06.dontdelete", "Pellox-UnInstall.exe"},
                {"/uninstall", "now"},
                kAlreadyInstalled}));

// The modes: the marker is created, or deleted, before any game file is touched; when a step
// then ends the run (here the first art step, whose archive is missing), the undo gives the
// marker its old state back, says so, and waits for a key.
TEST(InstallerModes, InstallModeCreatesTheMarkerAndIgnoresTheArgument) {
    CurrentTemporaryFolder game;
    game.write("editor.exe", "");
    const auto before = samplegame::snapshotFolder(game.path().string());
    TestPlatform test;

    EXPECT_EQ(runWith(test, {"/uninstall"}), exitstatus::kFailed);

    EXPECT_EQ(test.console.output.rfind(kInstallNotice + kPleaseWait, 0), 0u)
        << test.console.output;
    EXPECT_NE(test.console.errors.find("The game folder is as it was before this run."),
              std::string::npos)
        << test.console.errors;
    EXPECT_EQ(test.processes.commands.back(), "pause");
    EXPECT_EQ(samplegame::snapshotFolder(game.path().string()), before);
}

TEST(InstallerModes, UninstallModeDeletesTheMarkerFirstAndShowsNoNotice) {
    CurrentTemporaryFolder game;
    for (const char* file : {"editor.exe", "quenvar_06.dontdelete", "Pellox-UnInstall.exe"}) {
        game.write(file, "");
    }
    const auto before = samplegame::snapshotFolder(game.path().string());
    TestPlatform test;

    EXPECT_EQ(runWith(test, {"/uninstall"}), exitstatus::kFailed);

    EXPECT_EQ(test.console.output.rfind("<del quenvar_06.dontdelete>" + kPleaseWait, 0), 0u)
        << test.console.output;
    EXPECT_EQ(samplegame::snapshotFolder(game.path().string()), before);
}

// A backup name already taken, by a run of an older version that did not finish, may hold the
// only copy of a game file: the run does not start.
TEST(InstallerModes, ABackupLeftByAnUnfinishedRunStopsTheRunBeforeAnyChange) {
    CurrentTemporaryFolder game;
    game.write("editor.exe", "");
    game.write("art_02.big", "archive");
    game.write("art_02.bak", "older archive");
    const auto before = samplegame::snapshotFolder(game.path().string());
    TestPlatform test;

    EXPECT_EQ(runWith(test, {}), exitstatus::kRefused);

    EXPECT_NE(test.console.errors.find("art_02.bak: is left over from an earlier run"),
              std::string::npos)
        << test.console.errors;
    EXPECT_EQ(test.processes.commands, std::vector<std::string>{"pause"});
    EXPECT_EQ(samplegame::snapshotFolder(game.path().string()), before);
}

}  // namespace
