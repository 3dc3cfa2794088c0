// The results script swap: the four line rules, and the script never lost on a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "installer/steps.h"
#include "installer_test_platform.h"

namespace {

using installer_test::TempGameFolder;
using installer_test::TestPlatform;

struct LineRule {
    const char* line;
    const char* becomes;  // nullptr: copied unchanged
};

// One script holds every row; each line must come out as its row says.
const LineRule kRows[] = {
    {"34 ; Netherlands\t1", "41 ; Netherlands\t1"},  // not turned back by the 41 rule
    {"41 ; San_Marino", "34 ; San_Marino"},
    {"41 ; Netherlands\t1", "34 ; Netherlands\t1"},
    {"34 ; San_Marino", "41 ; San_Marino"},
    {"34 ; Netherlands", "41 ; Netherlands\t1"},
    {"41 ; Netherlands and more", "34 ; Netherlands\t1"},
    {"34 ; Netherlands_Antilles\t7", "41 ; Netherlands\t1"},
    {"41 ; San_Marino\t3", "34 ; San_Marino"},
    {"34 ; San_Marinos", "41 ; San_Marino"},
    {"35 ; Netherlands\t1", nullptr},
    {"34 ; netherlands\t1", nullptr},
    {"41 ; SAN_MARINO", nullptr},
    {"34;Netherlands", nullptr},
    {" 34 ; Netherlands", nullptr},
    {"34 ; Netherland", nullptr},
    {"41 ; San Marino", nullptr},
    {"", nullptr},
    {"12 ; Germany", nullptr},
};

TEST(ResultsScript, EachLineFollowsTheFirstRuleThatMatches) {
    TempGameFolder game;
    std::string script;
    std::string expected;
    int replaced = 0;
    for (const LineRule& row : kRows) {
        script += std::string(row.line) + "\r\n";
        expected += std::string(row.becomes != nullptr ? row.becomes : row.line) + "\r\n";
        replaced += row.becomes != nullptr ? 1 : 0;
    }
    script += "last line";  // without a line end: gets one
    expected += "last line\r\n";
    game.write("script/Results.txt", script);
    TestPlatform test;
    installer::InstallerContext context(test.platform);

    installer::swapResultsScript(context);

    EXPECT_EQ(game.read("script/Results.txt"), expected);
    EXPECT_EQ(game.read("script/Results.bak"), script);
    EXPECT_EQ(test.console.transcript, std::string(1 + replaced, '.'));
    EXPECT_EQ(test.console.errors, "");
    EXPECT_TRUE(test.processes.commands.empty());
    EXPECT_FALSE(context.warned);
    EXPECT_FALSE(context.input.isOpen());
    EXPECT_FALSE(context.output.isOpen());
}

TEST(ResultsScript, RunningTwiceGivesTheNumbersBack) {
    TempGameFolder game;
    const std::string original = "1 ; Albania\r\n34 ; Netherlands\t1\r\n41 ; San_Marino\r\n";
    game.write("script/Results.txt", original);
    for (int run = 0; run < 2; ++run) {
        std::filesystem::remove(game.path() / "script/Results.bak");
        TestPlatform test;
        installer::InstallerContext context(test.platform);
        installer::swapResultsScript(context);
        EXPECT_EQ(test.console.transcript, "...");
    }
    EXPECT_EQ(game.read("script/Results.txt"), original);
}

struct ScriptFailure {
    const char* what;
    void (*arrange)(TempGameFolder&, installer_test::FaultyFileSystem&);
    const char* detail;  // a piece of the line after "error!!!"
};

const std::string kScript = "34 ; Netherlands\t1\r\n41 ; San_Marino\r\n";

void PrintTo(const ScriptFailure& f, std::ostream* os) {
    *os << f.what;
}

class ResultsScriptFailureTest : public testing::TestWithParam<ScriptFailure> {};

TEST_P(ResultsScriptFailureTest, StopsTheRunWithTheScriptIntact) {
    const ScriptFailure& f = GetParam();
    TempGameFolder game;
    game.write("script/Results.txt", kScript);
    TestPlatform test;
    f.arrange(game, test.files);
    const auto before = installer_test::snapshot(game.path());
    installer::InstallerContext context(test.platform);

    EXPECT_THROW(installer::swapResultsScript(context), installer::RunFailed);

    EXPECT_EQ(test.console.errors.rfind("error!!!", 0), 0u) << test.console.errors;
    EXPECT_NE(test.console.errors.find(f.detail), std::string::npos) << test.console.errors;
    EXPECT_FALSE(context.input.isOpen());
    EXPECT_FALSE(context.output.isOpen());
    // The script's backup is still there: the run's undo gives the folder back as it was.
    test.files.refuseRenameFrom.clear();
    EXPECT_FALSE(installer_test::undoSteps(test.files, true));
    EXPECT_EQ(installer_test::snapshot(game.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Installer, ResultsScriptFailureTest,
    testing::Values(
        ScriptFailure{"no script",
                      [](TempGameFolder& game, installer_test::FaultyFileSystem&) {
                          std::filesystem::remove(game.path() / "script/Results.txt");
                      },
                      "script\\Results.txt: could not be renamed to script\\Results.bak"},
        ScriptFailure{"the script cannot be set aside",
                      [](TempGameFolder&, installer_test::FaultyFileSystem& files) {
                          files.refuseRenameFrom.insert("script/Results.txt");
                      },
                      "could not be renamed to script\\Results.bak: Access is denied."},
        ScriptFailure{"the set-aside script cannot be opened",
                      [](TempGameFolder&, installer_test::FaultyFileSystem& files) {
                          files.refuseOpenForReading.insert("script/Results.bak");
                      },
                      "script\\Results.bak: cannot be opened for reading: Access is denied."},
        ScriptFailure{"the script cannot be written anew",
                      [](TempGameFolder&, installer_test::FaultyFileSystem& files) {
                          files.refuseOpenForWriting.insert("script/Results.txt");
                      },
                      "script\\Results.txt: cannot be opened for writing: Access is denied."},
        ScriptFailure{"the disk is full",
                      [](TempGameFolder&, installer_test::FaultyFileSystem& files) {
                          files.failWritesTo.insert("script/Results.txt");
                      },
                      "could not be written: There is not enough space on the disk."},
        ScriptFailure{"the backup cannot be read",
                      [](TempGameFolder&, installer_test::FaultyFileSystem& files) {
                          files.failReadsOf.insert("script/Results.bak");
                      },
                      "script\\Results.bak: could not be read"}));

}  // namespace
