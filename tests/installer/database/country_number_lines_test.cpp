/*
 * Checks the rule that swaps the numbers 34 and 41 on a few counted lines of player and club
 * sections. The rule keeps its place in the file between calls, so lines have to reach it in file
 * order, through one object per file. The table fixes which lines may change, a double run shows
 * that the swap undoes itself, and the last test compares the block path with the line-by-line
 * path on one text that mixes sections and line ends. The names of the sweep's backups are checked
 * on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_path.h"
#include "installer/country_number_sweep.h"

namespace {

using Lines = std::vector<std::string>;

// One rule object sees all the lines, because it carries the open section and the count from call
// to call; a fresh one per line would never reach a counted line. The parameter is a copy, so
// callers can compare the result with their source.
Lines sweep(Lines lines) {
    installer::CountryNumberLines rule;
    for (std::string& line : lines) {
        rule.rewrite(line);
    }
    return lines;
}

// An opening line followed by `count` lines, each "x" unless listed in `numbers` (line index
// from 1, as counted after the opening line).
Lines section(const std::string& opening, int count,
              const std::vector<std::pair<int, std::string>>& numbers) {
    // The opening line takes index 0, so that index k is the k-th line after it.
    Lines lines{opening};
    for (int k = 1; k <= count; ++k) {
        lines.push_back("x");
    }
    for (const auto& [k, text] : numbers) {
        // Not range checked: k has to lie between 1 and count, since 0 would replace the opening
        // line and a larger k is outside the vector.
        lines[static_cast<std::size_t>(k)] = text;
    }
    return lines;
}

struct SweepCase {
    // Becomes the googletest name of the case, so it has to be unique and made of letters and
    // digits, without blanks.
    const char* name;
    Lines source;
    Lines expected;
};

class CountryNumberTable : public testing::TestWithParam<SweepCase> {};

TEST_P(CountryNumberTable, SwapsOnlyTheCountedLines) {
    EXPECT_EQ(sweep(GetParam().source), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CountryNumberTable,
    testing::Values(
        SweepCase{"playerLinesSevenAndEight",
                  section("%INDEX%PLAYER", 10, {{6, "34"}, {7, "41"}, {8, "34"}, {9, "34"}}),
                  section("%INDEX%PLAYER", 10, {{6, "34"}, {7, "34"}, {8, "41"}, {9, "34"}})},
        SweepCase{"onlyTheWholeLineCounts", section("%INDEX%PLAYER", 8, {{7, "341"}, {8, " 34"}}),
                  section("%INDEX%PLAYER", 8, {{7, "341"}, {8, " 34"}})},
        SweepCase{"leadingZeroAndOtherNumbersStay",
                  section("%INDEX%PLAYER", 8, {{7, "034"}, {8, "35"}}),
                  section("%INDEX%PLAYER", 8, {{7, "034"}, {8, "35"}})},
        SweepCase{
            "clubLines103And105NotLine104",
            section("%INDEX%CLUB1", 106,
                    {{102, "41"}, {103, "41"}, {104, "34"}, {105, "34"}, {106, "41"}, {7, "34"}}),
            section("%INDEX%CLUB1", 106,
                    {{102, "41"}, {103, "34"}, {104, "34"}, {105, "41"}, {106, "41"}, {7, "34"}})},
        SweepCase{"shortClubSectionStays", section("%INDEX%CLUB1", 102, {{102, "34"}, {7, "34"}}),
                  section("%INDEX%CLUB1", 102, {{102, "34"}, {7, "34"}})},
        SweepCase{"anyLineBeginningWithTheClubOpeningOpensAClub",
                  section("%INDEX%CLUBHOUSE", 105, {{103, "34"}}),
                  section("%INDEX%CLUBHOUSE", 105, {{103, "41"}})},
        SweepCase{"emptyLinesAreCounted",
                  section("%INDEX%PLAYER", 7, {{1, ""}, {2, ""}, {7, "41"}}),
                  section("%INDEX%PLAYER", 7, {{1, ""}, {2, ""}, {7, "34"}})},
        SweepCase{"aSecondOpeningRestartsTheCount",
                  {"%INDEX%PLAYER", "a", "b", "c", "%INDEX%PLAYER", "1", "2", "3", "4", "5", "6",
                   "34", "41"},
                  {"%INDEX%PLAYER", "a", "b", "c", "%INDEX%PLAYER", "1", "2", "3", "4", "5", "6",
                   "41", "34"}},
        SweepCase{"nothingIsCountedOrRewrittenAfterAClosingLine",
                  {"%INDEX%PLAYER", "1", "2", "3", "4", "5", "%INDEXEND%PLAYER", "34", "41", "34"},
                  {"%INDEX%PLAYER", "1", "2", "3", "4", "5", "%INDEXEND%PLAYER", "34", "41", "34"}},
        SweepCase{"aClosingLineOfTheOtherKindAlsoEndsTheSection",
                  {"%INDEX%PLAYER", "1", "2", "3", "4", "5", "%INDEXEND%CLUB", "34", "41"},
                  {"%INDEX%PLAYER", "1", "2", "3", "4", "5", "%INDEXEND%CLUB", "34", "41"}},
        SweepCase{"openingAndClosingLinesAreNeverRewritten",
                  {"%INDEX%PLAYER", "1", "2", "3", "4", "5", "6", "%INDEX%PLAYER41"},
                  {"%INDEX%PLAYER", "1", "2", "3", "4", "5", "6", "%INDEX%PLAYER41"}},
        SweepCase{"linesOutsideSectionsStay", {"34", "41", "", "34"}, {"34", "41", "", "34"}}),
    [](const testing::TestParamInfo<SweepCase>& param) { return std::string(param.param.name); });

TEST(CountryNumberSweep, RunningTwiceGivesBackEveryLine) {
    Lines file;
    for (int club = 1; club <= 3; ++club) {
        const Lines clubLines = section("%INDEX%CLUB" + std::to_string(club), 110,
                                        {{103, "34"}, {105, club == 2 ? "41" : "7"}});
        file.insert(file.end(), clubLines.begin(), clubLines.end());
        file.push_back("%INDEXEND%CLUB" + std::to_string(club));
        const Lines player = section("%INDEX%PLAYER", 9, {{7, "41"}, {8, "41"}});
        file.insert(file.end(), player.begin(), player.end());
        file.push_back("%INDEXEND%PLAYER");
    }
    const Lines once = sweep(file);
    // Guards the round trip below, which a rule that changed nothing would pass as well.
    EXPECT_NE(once, file);
    EXPECT_EQ(sweep(once), file);
}

TEST(CountryNumberSweep, BackupNamesAvoidTheExchangesOwnBackups) {
    EXPECT_EQ(installer::countryLiveName(1), "database\\country1.sav");
    EXPECT_EQ(installer::countryLiveName(206), "database\\country206.sav");
    // 34 and 41 get the "_tmp" ending, as their plain names in this folder belong to the exchange.
    // 35 and 4 show that a neighbouring number or a shared digit does not bring it.
    EXPECT_EQ(installer::countrySweepBackupName(34), "database\\bak\\country34_tmp.sav");
    EXPECT_EQ(installer::countrySweepBackupName(41), "database\\bak\\country41_tmp.sav");
    EXPECT_EQ(installer::countrySweepBackupName(35), "database\\bak\\country35.sav");
    EXPECT_EQ(installer::countrySweepBackupName(4), "database\\bak\\country4.sav");
}

}  // namespace

namespace {

// Every kind of line the sweep tells apart, at and around the counted lines, in the line ends a
// file may have: a counted line with a bare LF or a lone CR, sections cut short, closing lines,
// a last line without a line end.
std::string sweepFileText() {
    // Starts outside any section, with a "34" that has to stay.
    Lines file = {"header", "34", ""};
    const auto add = [&file](const Lines& lines) {
        file.insert(file.end(), lines.begin(), lines.end());
    };
    add(section("%INDEX%CLUB1", 110, {{102, "41"}, {103, "41"}, {104, "34"}, {105, "34"}}));
    add({"%INDEXEND%CLUB1"});
    add(section("%INDEX%PLAYER", 9, {{6, "34"}, {7, "41"}, {8, "34"}, {9, "41"}}));
    add({"%INDEXEND%PLAYER", "34", "41"});
    add(section("%INDEX%PLAYER", 8, {{7, "%INDEX%PLAYER"}}));  // an opening line on line 7
    // "%x" begins like an opening or closing line but is neither.
    add(section("%INDEX%PLAYER", 8, {{3, "%x"}, {7, "34"}, {8, "41"}}));
    add(section("%INDEX%CLUB2", 104, {{103, "34"}}));  // cut short before line 105
    add(section("%INDEX%PLAYER", 5, {}));
    std::string text;
    for (std::size_t i = 0; i < file.size(); ++i) {
        text += file[i];
        // Every 13th line ends in a bare LF, every 29th carries a lone CR before its CR LF.
        text += i % 13 == 5 ? "\n" : i % 29 == 7 ? "\r\r\n" : "\r\n";
    }
    // The text stops right after a counted line, the seventh of a player section, so the last "41"
    // has to be handled without a line end.
    return text + "%INDEX%PLAYER\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n41";
}

TEST(CountryNumberSweep, BlockPathMatchesLineByLineAtEveryBufferSize) {
    // A factory instead of a rule, because the text ends inside an open section: a reused rule
    // would go on counting into the first lines of the next run.
    expectBlockPathMatchesLineByLine(
        sweepFileText(), [] { return installer::CountryNumberLines(); }, 400);
}

}  // namespace
