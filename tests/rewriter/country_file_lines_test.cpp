// The rewrites as one line rule through the reader's block path: runs of lines neither rewrite
// changes pass in one piece, and the output is what the rule gives line by line, wherever the
// reader's buffer ends and however wide its search for line ends is.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "country_text.h"
#include "rewrite_in_memory.h"
#include "rewriter/country_file_lines.h"

namespace {

using country_text::club;
using country_text::join;
using country_text::player;

// Clubs in order and out of order, players that retire and stay, a '%' line inside a club, bare
// LF line ends and a last line cut short.
std::string countryFile() {
    const country_text::Lines lines = join({
        {"header", "%NOT%A%CLUB", ""},
        club(1, {{109, "34"}, {111, "41"}, {50, "%INDEX%CLUB2"}}),
        player({{7, "34"}, {108, "3"}}),
        club(3, {{109, "34"}}),  // not the next club: ordinary lines
        club(2, {{109, "41"}, {111, "34"}}),
        player({{7, "41"}, {108, "3"}}),
        player({{7, "34"}, {108, "3"}}),
        club(3, {{109, "41"}}),
    });
    return country_text::textWithBareLineFeeds(lines, 5, 97) + "%INDEX%PLAYER\r\nlast";
}

class CountryFileLinesInBlocks : public ::testing::TestWithParam<rewriter::Rewrite> {};

TEST_P(CountryFileLinesInBlocks, GiveWhatTheRulesGiveLineByLine) {
    const std::string input = countryFile();
    rewriter::CountryFileLines lineByLine(GetParam());
    const std::string expected = rewriteLineByLine(input, lineByLine);
    ASSERT_NE(expected, fuzzref::normalised(input)) << "the file gives the rewrites nothing to do";
    for (std::size_t bufferSize = 1; bufferSize <= 300; ++bufferSize) {
        for (textio::LineScanWidth width : everyScanWidth()) {
            rewriter::CountryFileLines inBlocks(GetParam());
            const std::string output = rewriteInBlocks(input, inBlocks, bufferSize, width);
            ASSERT_EQ(country_text::firstDifference(output, expected), "same")
                << "buffer " << bufferSize << ", width " << static_cast<int>(width);
            EXPECT_EQ(inBlocks.changedPlayers(), lineByLine.changedPlayers());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rewrites, CountryFileLinesInBlocks,
                         ::testing::Values(rewriter::Rewrite::clubs, rewriter::Rewrite::players,
                                           rewriter::Rewrite::clubsThenPlayers),
                         [](const auto& test) {
                             switch (test.param) {
                                 case rewriter::Rewrite::clubs:
                                     return "Clubs";
                                 case rewriter::Rewrite::players:
                                     return "Players";
                                 case rewriter::Rewrite::clubsThenPlayers:
                                     return "ClubsThenPlayers";
                             }
                             return "";
                         });

}  // namespace
