#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "rewriter/country_file_rewriter.h"
#include "tests/support/country_text.h"
#include "tests/support/in_temporary_folder.h"
#include "tests/support/recording_sink.h"

namespace {

using namespace country_text;

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The input and the expected text are the bytes of whole files, line ends included.
struct PlayerCase {
    const char* name;
    std::string input;
    std::string expected;
    int changedPlayers;
};

std::string players(std::initializer_list<Lines> sections) {
    return text(join(sections));
}

std::vector<PlayerCase> playerCases() {
    const Lines unchanged = player({{7, "34"}, {108, "2"}});
    return {
        {"RetiringPlayerOfCountry34Stays", players({player({{7, "34"}, {108, "3"}})}),
         players({player({{7, "34"}, {108, "2"}})}), 1},
        {"CountsEveryChangedPlayer",
         players({{"header"},
                  player({{7, "34"}, {108, "3"}}),
                  player({{7, "41"}, {108, "3"}}),
                  player({{7, "34"}, {108, "3"}})}),
         players({{"header"},
                  player({{7, "34"}, {108, "2"}}),
                  player({{7, "41"}, {108, "3"}}),
                  player({{7, "34"}, {108, "2"}})}),
         2},
        {"OtherCountryOrSpellingOnLine7MarksNobody",
         players({player({{7, "41"}, {108, "3"}}), player({{7, " 34"}, {108, "3"}}),
                  player({{7, "034"}, {108, "3"}}), player({{6, "34"}, {8, "34"}, {108, "3"}})}),
         players({player({{7, "41"}, {108, "3"}}), player({{7, " 34"}, {108, "3"}}),
                  player({{7, "034"}, {108, "3"}}), player({{6, "34"}, {8, "34"}, {108, "3"}})}),
         0},
        {"OnlyAnExact3OnLine108Changes",
         players({player({{7, "34"}, {108, "03"}}), player({{7, "34"}, {108, " 3"}}),
                  player({{7, "34"}, {107, "3"}, {109, "3"}})}),
         players({player({{7, "34"}, {108, "03"}}), player({{7, "34"}, {108, " 3"}}),
                  player({{7, "34"}, {107, "3"}, {109, "3"}})}),
         0},
        {"MarkOfOneSectionNeverReachesTheNext",
         players({unchanged, player({{7, "41"}, {108, "3"}})}),
         players({unchanged, player({{7, "41"}, {108, "3"}})}), 0},
        {"NoOpeningLineWithSuffixOrEnd",
         players({section("%INDEXEND%PLAYER", 110, {{7, "34"}, {108, "3"}}),
                  section("%INDEX%PLAYERS", 110, {{7, "34"}, {108, "3"}})}),
         players({section("%INDEXEND%PLAYER", 110, {{7, "34"}, {108, "3"}}),
                  section("%INDEX%PLAYERS", 110, {{7, "34"}, {108, "3"}})}),
         0},
        {"OpeningLineInsideASectionIsCountedAsAField",
         players({player({{7, "34"}, {50, "%INDEX%PLAYER"}, {108, "3"}})}),
         players({player({{7, "34"}, {50, "%INDEX%PLAYER"}, {108, "2"}})}), 1},
        {"NoPlayerSectionIsCopiedWithNewLineEnds", "a\nb\rc\n", "a\r\nb\rc\r\n", 0},
        {"EmptyFileBecomesOneEmptyLine", "", "\r\n", 0},
        {"FileEndingInsideASectionIsFilledUpToLine108", "%INDEX%PLAYER\n1\n2\n3\n4\n5\n6\n34",
         text(join({{"%INDEX%PLAYER", "1", "2", "3", "4", "5", "6", "34"}, Lines(101, "")})), 0},
    };
}

class PlayerIndexRewrite : public testsupport::InTemporaryFolder,
                           public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(PlayerIndexRewrite, ReplacesTheFileAndReportsTheCount) {
    writeFile("country12.sav", GetParam().input);
    RecordingSink sink;
    rewriter::RewritePlayerIndex(platform::realPlatform().files, "country12.sav", sink);
    EXPECT_EQ(readFile("country12.sav"), GetParam().expected);
    EXPECT_FALSE(exists("country12.sav.new"));
    // Exactly two texts are expected, in this order. The leading CR and the five trailing spaces
    // belong to the result text and are compared as well.
    const std::vector<std::string> expectedTexts = {
        "start:country12.sav ...",
        "result:\rcountry12.sav: " + std::to_string(GetParam().changedPlayers) + "     "};
    EXPECT_EQ(sink.texts, expectedTexts);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerIndexRewrite, ::testing::ValuesIn(playerCases()),
                         [](const auto& each) { return std::string(each.param.name); });

class PlayerIndexRewriteTwice : public testsupport::InTemporaryFolder {};

TEST_F(PlayerIndexRewriteTwice, SecondRunChangesNothingAndCountsAgainFromZero) {
    const std::string original =
        players({player({{7, "34"}, {108, "3"}}), player({{7, "34"}, {108, "3"}})});
    writeFile("country7.sav", original);
    RecordingSink sink;
    rewriter::RewritePlayerIndex(platform::realPlatform().files, "country7.sav", sink);
    const std::string once = readFile("country7.sav");
    rewriter::RewritePlayerIndex(platform::realPlatform().files, "country7.sav", sink);
    EXPECT_EQ(readFile("country7.sav"), once);
    const std::vector<std::string> expectedTexts = {
        "start:country7.sav ...", "result:\rcountry7.sav: 2     ", "start:country7.sav ...",
        "result:\rcountry7.sav: 0     "};
    EXPECT_EQ(sink.texts, expectedTexts);
}

}  // namespace

namespace {

// About 350 bytes a player, 200 of them: larger than any buffer the rewrite reads through. Lines
// with a bare LF fall on lines 7 and 108 of some players.
class PlayerIndexRewriteAtBufferBoundaries : public testsupport::InTemporaryFolder {};

TEST_F(PlayerIndexRewriteAtBufferBoundaries, EveryBoundaryGivesTheSameOutputAndCount) {
    Lines input;
    Lines expected;
    int changed = 0;
    for (int number = 1; number <= 200; ++number) {
        const std::string country = number % 4 == 0 ? "41" : "34";
        const std::string retiring = number % 5 == 0 ? "1" : "3";
        const bool stays = country == "34" && retiring == "3";
        changed += stays ? 1 : 0;
        const Lines in =
            section("%INDEX%PLAYER", 110, {{7, country}, {107, "3"}, {108, retiring}}, "x");
        const Lines out = section("%INDEX%PLAYER", 110,
                                  {{7, country}, {107, "3"}, {108, stays ? "2" : retiring}}, "x");
        input.insert(input.end(), in.begin(), in.end());
        expected.insert(expected.end(), out.begin(), out.end());
    }
    const std::string inputText = textWithBareLineFeeds(input, 5, 19);
    // The input mixes its line ends, but the expected text does not: the rewrite gives each line
    // the same end.
    const std::string expectedText = text(expected);
    // The head stands before the first section and must come out unchanged. A failed ASSERT leaves
    // only this call of the lambda, not the test itself.
    forEveryShift(350, [&](const std::string& head, std::size_t shift) {
        writeFile("country12.sav", head + inputText);
        RecordingSink sink;
        rewriter::RewritePlayerIndex(platform::realPlatform().files, "country12.sav", sink);
        ASSERT_EQ(firstDifference(readFile("country12.sav"), head + expectedText), "same")
            << "shift " << shift;
        ASSERT_EQ(sink.texts.back(), "result:\rcountry12.sav: " + std::to_string(changed) + "     ")
            << "shift " << shift;
    });
}

}  // namespace
