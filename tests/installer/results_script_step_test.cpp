// The results script swap: the four line rules (its failures are in
// text_step_failures_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "installer/steps.h"
#include "installer_test_platform.h"
#include "samplegame/sample_game.h"

namespace {

using installer_test::TestPlatform;
using testsupport::CurrentTemporaryFolder;

// A rule matches on the start of a line but replaces the whole of it: "41 ; Netherlands and more"
// loses its tail and becomes "34 ; Netherlands\t1".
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
    CurrentTemporaryFolder game;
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
    // The backup must equal the original text, including the last line without its line end.
    EXPECT_EQ(game.read("script/Results.bak"), script);
    // One dot for the step and one for each replaced line: the table has 9 such rows, so 10 dots.
    EXPECT_EQ(test.console.output, std::string(1 + replaced, '.'));
    EXPECT_EQ(test.console.errors, "");
    EXPECT_TRUE(test.processes.commands.empty());
    EXPECT_FALSE(context.warned);
    // Both files must be closed when the step returns, since Windows can refuse to rename or
    // delete an open file.
    EXPECT_FALSE(context.input.isOpen());
    EXPECT_FALSE(context.output.isOpen());
}

// Works because these lines already have the exact form the rules write. "34 ; Netherlands" would
// come back from two runs with "\t1" added.
TEST(ResultsScript, RunningTwiceGivesTheNumbersBack) {
    CurrentTemporaryFolder game;
    const std::string original = "1 ; Albania\r\n34 ; Netherlands\t1\r\n41 ; San_Marino\r\n";
    game.write("script/Results.txt", original);
    for (int run = 0; run < 2; ++run) {
        // Clears the first pass's backup so that the second starts without one. On the first pass
        // there is nothing to remove, which is not an error.
        std::filesystem::remove(game.path() / "script/Results.bak");
        TestPlatform test;
        installer::InstallerContext context(test.platform);
        installer::swapResultsScript(context);
        // Three lines, two of them replaced: 1 + 2 dots.
        EXPECT_EQ(test.console.output, "...");
    }
    EXPECT_EQ(game.read("script/Results.txt"), original);
}

}  // namespace
