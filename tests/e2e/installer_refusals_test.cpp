// The installer started as a user starts it, in every situation where it must refuse: its exact
// texts, a wait for a key, the exit status of a refusal, and not one byte of the folder changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exitstatus/exit_status.h"
#include "installer_e2e_folder.h"
#include "samplegame/sample_game.h"

namespace {

// The installer's output is compared with these texts byte for byte, so their spelling and each
// \r\n must match what it prints.
const std::string kEditorMissing =
    "Zorvan-Editor wasn't found. That means you haven't installed the editor or this patch was "
    "not placed in the Zorvan-Folder. Patch will not be installed.\r\n\r\n";
const std::string kBeta =
    "Beta Patch found. Please uninstall the Betapatch first. Therefor you need the "
    "Betapatch-Installer.\r\nAfter uninstallation, execute this patch again to install it.\r\n";
const std::string k2005 =
    "Patch for Zorvan 2005 found. Please uninstall the Zorvan2005 patch first. Therefor you need "
    "the Zorvan 2005 patch-Installer.\r\nAfter uninstallation, execute this patch again to "
    "install it.\r\n";
const std::string kAlreadyInstalled =
    "Patch is already installed. Aborting installation.\r\nTo uninstall the patch please execute "
    "the file \"Pellox-UnInstall.exe\".\r\n";

// texts is a reference, so it must name a string that outlives the table. A literal in its place
// would make a temporary and leave the copy in the vector dangling.
struct Refusal {
    const char* situation;
    std::vector<std::string> files;
    std::vector<std::string> arguments;
    const std::string& texts;
};

// Some rows meet more than one condition and so fix which one wins: the first has all that an
// uninstall needs except editor.exe, and the beta row also holds quenvar_06.dontdelete yet must
// get kBeta. The last three show that /uninstall counts only with the uninstaller present, in
// lower case and as the sole argument.
const std::vector<Refusal> kRefusals = {
    {"no editor",
     {"quenvar_06.dontdelete", "Pellox-UnInstall.exe"},
     {"/uninstall"},
     kEditorMissing},
    {"beta marker", {"editor.exe", "quenvar.dontdelete", "quenvar_06.dontdelete"}, {}, kBeta},
    {"2005 marker", {"editor.exe", "quenvar_03.dontdelete"}, {"/uninstall"}, k2005},
    {"installed, no argument",
     {"editor.exe", "quenvar_06.dontdelete", "Pellox-UnInstall.exe"},
     {},
     kAlreadyInstalled},
    {"uninstall without the uninstaller",
     {"editor.exe", "quenvar_06.dontdelete"},
     {"/uninstall"},
     kAlreadyInstalled},
    {"uninstall in capitals",
     {"editor.exe", "quenvar_06.dontdelete", "Pellox-UnInstall.exe"},
     {"/UNINSTALL"},
     kAlreadyInstalled},
    {"uninstall with a second argument",
     {"editor.exe", "quenvar_06.dontdelete", "Pellox-UnInstall.exe"},
     {"/uninstall", "now"},
     kAlreadyInstalled},
};

// One small folder per situation: the refusals come before any game file is read.
TEST(InstallerRefusals, PrintTheirTextsWaitAndChangeNothing) {
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.situation);
        // A new folder for each row keeps one row's marker files from deciding the next.
        installer_e2e::GameFolder game("installer-refusal");
        for (const std::string& file : refusal.files) {
            game.write(file, "");
        }
        // The files above are empty; this one has bytes whose loss or change the snapshot
        // comparison can show.
        game.write("database/countries.sav", "San Marino\r\n");
        const auto before = samplegame::snapshotFolder(game.path().string());

        const platform::ChildResult result = game.runInstaller(refusal.arguments);

        ASSERT_TRUE(result.started);
        EXPECT_EQ(result.exitCode, exitstatus::kRefused);
        // substr throws when its start lies past the end, so output shorter than the expected text
        // has to end the test here.
        ASSERT_GE(result.standardOutput.size(), refusal.texts.size()) << result.standardOutput;
        EXPECT_EQ(result.standardOutput.substr(0, refusal.texts.size()), refusal.texts);
        // After the texts only the interpreter's prompt for a key.
        const std::string rest = result.standardOutput.substr(refusal.texts.size());
        EXPECT_NE(rest.find("Press any key"), std::string::npos) << rest;
        // Each of the four texts contains "Patch", so a second refusal printed after the first
        // would be caught here.
        EXPECT_EQ(rest.find("Patch"), std::string::npos) << rest;
        EXPECT_EQ(result.standardError, "");
        EXPECT_EQ(samplegame::describeDifferences(before,
                                                  samplegame::snapshotFolder(game.path().string())),
                  "");
    }
}

}  // namespace
