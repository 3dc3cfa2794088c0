// The country list swap: which lines move and what is copied as it stands (its failures are
// in text_step_failures_test.cpp).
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
using Lines = std::vector<std::string>;
using namespace std::string_literals;

// A country entry: its name line and five field lines that tell the entry apart.
Lines entry(const std::string& nameLine, const std::string& tag) {
    Lines lines = {nameLine};
    // entry("San Marino", "sm") gives "San Marino" and then "sm-1" to "sm-5", so a line that lands
    // in the wrong entry shows where it came from.
    for (int i = 1; i <= 5; ++i) {
        lines.push_back(tag + "-" + std::to_string(i));
    }
    return lines;
}

// Parts keep their order. A braced part such as {"", "end"} stands for loose lines between or
// after the entries.
Lines join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The last line gets its CR LF too, so a row that needs a file without a final line end adds that
// text by hand.
std::string crlf(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

const Lines kSanMarino = entry("San Marino", "sm");
const Lines kNiederlande = entry("Niederlande", "nl");
const Lines kFrance = entry("Frankreich", "fr");
const Lines kItaly = entry("Italien", "it");

struct ListCase {
    const char* what;
    std::string list;  // as on disk
    // Without line ends: the test adds CR LF to each line, which is also what LF-only input lines
    // are expected to come out with.
    Lines expected;
    // 1 where the list is copied unchanged, and one more for each place that gets the other entry:
    // two places make 3, three make 4.
    int dots;
    const char* warning;  // a piece of the warning on standard error; nullptr: none
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListCase; without it a failing row would be printed as raw object bytes.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.what;
}

class CountryListTest : public testing::TestWithParam<ListCase> {};

TEST_P(CountryListTest, WritesTheExpectedLines) {
    const ListCase& c = GetParam();
    CurrentTemporaryFolder game;
    game.write("database/countries.sav", c.list);
    TestPlatform test;
    installer::InstallerContext context(test.platform);

    installer::swapCountryList(context);

    EXPECT_EQ(game.read("database/countries.sav"), crlf(c.expected));
    // The backup keeps the bytes exactly as they were, even where the new list has its line ends
    // changed.
    EXPECT_EQ(game.read("database/bak/countries.sav"), c.list);
    EXPECT_EQ(installer_test::countDots(test.console.output), c.dots);
    // The list is moved, not copied, so the live name is free when the new list is written.
    EXPECT_EQ(
        test.processes.commands,
        (Lines{"md database\\bak", "move database\\countries.sav database\\bak\\countries.sav"}));
    if (c.warning == nullptr) {
        EXPECT_EQ(test.console.errors, "");
    } else {
        EXPECT_NE(test.console.errors.find("database\\countries.sav"), std::string::npos);
        EXPECT_NE(test.console.errors.find(c.warning), std::string::npos) << test.console.errors;
    }
    // Fails both for a warning that was not recorded and for one recorded without cause.
    EXPECT_FALSE(context.warned != (c.warning != nullptr));
    // Checked for each row, because the streams belong to the context and have to be closed on the
    // paths that end in a warning as well.
    EXPECT_FALSE(context.input.isOpen());
    EXPECT_FALSE(context.output.isOpen());
}

// The third line begins with the other entry's name but lies within the five lines after "San
// Marino". Those are taken as fields without a look at their text; otherwise a false entry would
// start in the middle of this one.
const Lines kDecoyInside = {"San Marino", "sm-1", "Niederlande decoy", "sm-3", "sm-4", "sm-5"};

// In the row with the repeated name, the places hold San Marino "first", Niederlande and San
// Marino "sm". The later San Marino replaces the earlier one in memory, so the output is
// Niederlande, San Marino "sm", Niederlande, and the "first" lines appear nowhere.
INSTANTIATE_TEST_SUITE_P(
    Installer, CountryListTest,
    testing::Values(
        ListCase{"both entries change places",
                 crlf(join({kFrance, kSanMarino, kItaly, kNiederlande})),
                 join({kFrance, kNiederlande, kItaly, kSanMarino}), 3, nullptr},
        ListCase{"last line without a line end gets one; empty lines stay",
                 "\r\n" + crlf(join({kNiederlande, kSanMarino})) + "\r\nend",
                 join({{""}, kSanMarino, kNiederlande, {"", "end"}}), 3, nullptr},
        ListCase{"LF-only lines and other bytes are kept",
                 "a\rb\n" + crlf(kSanMarino) + "x\x1a\0y\n"s + crlf(kNiederlande),
                 join({{"a\rb"}, kNiederlande, {"x\x1a\0y"s}, kSanMarino}), 3, nullptr},
        ListCase{"a name line among the five lines of an entry is no name line",
                 crlf(join({kDecoyInside, kFrance, kNiederlande})),
                 join({kNiederlande, kFrance, kDecoyInside}), 3, nullptr},
        ListCase{"further text after the name moves with its entry",
                 crlf(join({entry("San Marino (SMR)", "sm"), entry("Niederlande;NED", "nl")})),
                 join({entry("Niederlande;NED", "nl"), entry("San Marino (SMR)", "sm")}), 3,
                 nullptr},
        ListCase{"leading blank and other letter case are no name lines",
                 crlf(join({entry(" San Marino", "a"), entry("SAN MARINO", "b"),
                            entry("niederlande", "c"), kSanMarino, kNiederlande})),
                 join({entry(" San Marino", "a"), entry("SAN MARINO", "b"),
                       entry("niederlande", "c"), kNiederlande, kSanMarino}),
                 3, nullptr},
        ListCase{"a repeated name: the last entry is kept, every place gets the other",
                 crlf(join({entry("San Marino", "first"), kNiederlande, kSanMarino})),
                 join({kNiederlande, kSanMarino, kNiederlande}), 4, nullptr},
        ListCase{"neither entry: copied unchanged", "Frankreich\r\nfr-1",
                 Lines{"Frankreich", "fr-1"}, 1, "\"San Marino\""},
        ListCase{"one entry missing: copied unchanged, not given empty lines",
                 crlf(join({kFrance, kSanMarino})), join({kFrance, kSanMarino}), 1,
                 "no entry whose name line begins with \"Niederlande\""},
        ListCase{"an entry cut short by the end of the file: copied unchanged",
                 crlf(join({kSanMarino, {"Niederlande", "nl-1", "nl-2"}})),
                 join({kSanMarino, {"Niederlande", "nl-1", "nl-2"}}), 1, "cut short"}));

TEST(CountryList, RunningTwiceGivesTheListBack) {
    CurrentTemporaryFolder game;
    // Every line ends in CR LF, the last one too; only such a list can come back byte for byte, as
    // the step writes all its line ends that way.
    const std::string original = crlf(join({kFrance, kSanMarino, kItaly, kNiederlande}));
    game.write("database/countries.sav", original);
    for (int run = 0; run < 2; ++run) {
        // The first run leaves its backup of the list here, and the second would meet that file
        // when it moves the list to the same name.
        std::filesystem::remove_all(game.path() / "database/bak");
        TestPlatform test;
        installer::InstallerContext context(test.platform);
        installer::swapCountryList(context);
    }
    EXPECT_EQ(game.read("database/countries.sav"), original);
}

TEST(CountryList, AnExistingBackupFolderIsUsedAsItIs) {
    CurrentTemporaryFolder game;
    game.write("database/countries.sav", crlf(join({kSanMarino, kNiederlande})));
    game.write("database/bak/mine.txt", "the player's");
    TestPlatform test;
    installer::InstallerContext context(test.platform);
    installer::swapCountryList(context);
    EXPECT_EQ(game.read("database/bak/mine.txt"), "the player's");
    // Three dots show that the entries were really swapped; a list copied unchanged would give
    // one.
    EXPECT_EQ(installer_test::countDots(test.console.output), 3);
}

}  // namespace
