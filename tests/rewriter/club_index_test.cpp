/*
 * Runs RewriteClubIndex on real files in a temporary folder and compares the whole result with the
 * expected text, line ends included. A table of small inputs pins down which lines change and
 * where the search for clubs stops. A second run over the output has to undo the first, and a long
 * file is shifted step by step so that read boundaries fall at different places. Input and
 * expected text come from the same helpers, so a case differs in just the lines it spells out.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "rewriter/country_file_rewriter.h"
#include "tests/support/country_text.h"
#include "tests/support/in_temporary_folder.h"

namespace {

using namespace country_text;

// One row of the table: the name becomes part of the test's name, so it has to be unique and made
// of letters and digits.
struct ClubCase {
    const char* name;
    std::string input;
    std::string expected;
};

// Joins the sections in the order given, so a case can leave out a club number or put plain lines
// before the first club.
std::string withClubs(std::initializer_list<Lines> sections) {
    return text(join(sections));
}

std::vector<ClubCase> clubCases() {
    return {
        {"EmptyFileBecomesOneEmptyLine", "", "\r\n"},
        {"NoClubSectionIsCopiedWithNewLineEnds", "a\nb\r\nc\rd\n\nlast",
         "a\r\nb\r\nc\rd\r\n\r\nlast\r\n"},
        {"ExchangesLines109And111OfEveryClub",
         withClubs({{"header"},
                    club(1, {{109, "34"}, {111, "41"}}),
                    club(2, {{109, "41"}, {111, "34"}}),
                    club(3, {{109, "12"}, {111, "34"}})}),
         withClubs({{"header"},
                    club(1, {{109, "41"}, {111, "34"}}),
                    club(2, {{109, "34"}, {111, "41"}}),
                    club(3, {{109, "12"}, {111, "41"}})})},
        {"StopsAtAGapInTheClubNumbers",
         withClubs(
             {club(1, {{109, "34"}}), club(2, {{111, "34"}}), club(4, {{109, "34"}, {111, "41"}})}),
         withClubs({club(1, {{109, "41"}}), club(2, {{111, "41"}}),
                    club(4, {{109, "34"}, {111, "41"}})})},
        {"LeadingZeroIsNoOpeningLine", text(section("%INDEX%CLUB01", 115, {{109, "34"}})),
         text(section("%INDEX%CLUB01", 115, {{109, "34"}}))},
        {"TrailingBlankIsNoOpeningLine", text(section("%INDEX%CLUB1 ", 115, {{109, "34"}})),
         text(section("%INDEX%CLUB1 ", 115, {{109, "34"}}))},
        {"LowerCaseIsNoOpeningLine", text(section("%index%club1", 115, {{109, "34"}})),
         text(section("%index%club1", 115, {{109, "34"}}))},
        {"OtherLinesAndOtherSpellingsStay",
         withClubs(
             {{"34", "41"},
              club(
                  1,
                  {{1, "34"}, {108, "41"}, {109, " 34"}, {110, "34"}, {111, "041"}, {112, "41"}})}),
         withClubs({{"34", "41"},
                    club(1, {{1, "34"},
                             {108, "41"},
                             {109, " 34"},
                             {110, "34"},
                             {111, "041"},
                             {112, "41"}})})},
        {"FileEndingInsideASectionIsFilledUpToLine111", text(section("%INDEX%CLUB1", 50, {})),
         text(join({section("%INDEX%CLUB1", 50, {}), Lines(61, "")}))},
        {"OpeningLineAsLastLineEndsTheRewrite", "x\n%INDEX%CLUB1", "x\r\n%INDEX%CLUB1\r\n"},
        {// Club 2 opens at club 1's line 61: club 1's lines 109 and 111 are club 2's lines 48 and
         // 50, and the search for club 2 then runs to the end.
         "OpeningLineWithinThePreviousSectionIsNotFound",
         withClubs(
             {section("%INDEX%CLUB1", 60, {}), club(2, {{48, "34"}, {50, "41"}, {109, "34"}})}),
         withClubs(
             {section("%INDEX%CLUB1", 60, {}), club(2, {{48, "41"}, {50, "34"}, {109, "34"}})})},
    };
}

// The folder fixture already brings the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class ClubIndexRewrite : public testsupport::InTemporaryFolder,
                         public ::testing::WithParamInterface<ClubCase> {};

TEST_P(ClubIndexRewrite, ReplacesTheFileByItsRewrittenCopy) {
    writeFile("country34.sav", GetParam().input);
    rewriter::RewriteClubIndex(platform::realPlatform().files, "country34.sav");
    EXPECT_EQ(readFile("country34.sav"), GetParam().expected);
    // The result must end up under the original name, with no working copy left beside it.
    EXPECT_FALSE(exists("country34.sav.new"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ClubIndexRewrite, ::testing::ValuesIn(clubCases()),
                         [](const auto& each) { return std::string(each.param.name); });

class ClubIndexRewriteTwice : public testsupport::InTemporaryFolder {};

// The exchange is its own inverse: club 2's 41 becomes 34 and then 41 again, while its 7 stays put
// both times. The original needs CRLF line ends throughout, since the first run would change
// others for good.
TEST_F(ClubIndexRewriteTwice, RestoresTheCountryNumbers) {
    const std::string original =
        withClubs({club(1, {{109, "34"}, {111, "41"}}), club(2, {{109, "41"}, {111, "7"}})});
    writeFile("country41.sav", original);
    rewriter::RewriteClubIndex(platform::realPlatform().files, "country41.sav");
    // Without this check, a rewrite that changes nothing would pass as well.
    ASSERT_NE(readFile("country41.sav"), original);
    rewriter::RewriteClubIndex(platform::realPlatform().files, "country41.sav");
    EXPECT_EQ(readFile("country41.sav"), original);
}

}  // namespace

namespace {

// About 360 bytes a club, 200 of them: larger than any buffer the rewrite reads through. Lines
// with a bare LF fall on every counted line of some club.
class ClubIndexRewriteAtBufferBoundaries : public testsupport::InTemporaryFolder {};

TEST_F(ClubIndexRewriteAtBufferBoundaries, EveryBoundaryGivesTheSameOutput) {
    Lines input;
    Lines expected;
    for (int number = 1; number <= 200; ++number) {
        const std::string first = number % 3 == 0 ? "12" : "34";
        const std::string exchanged = number % 3 == 0 ? "12" : "41";
        const Lines in = section("%INDEX%CLUB" + std::to_string(number), 115,
                                 {{109, first}, {110, "34"}, {111, "41"}}, "x");
        const Lines out = section("%INDEX%CLUB" + std::to_string(number), 115,
                                  {{109, exchanged}, {110, "34"}, {111, "34"}}, "x");
        input.insert(input.end(), in.begin(), in.end());
        expected.insert(expected.end(), out.begin(), out.end());
    }
    // The input mixes line ends while the expected text does not, so their conversion is tested
    // across the boundaries too.
    const std::string inputText = textWithBareLineFeeds(input, 3, 17);
    const std::string expectedText = text(expected);
    // With CRLF ends, a club with a three-digit number takes 364 bytes: 16 for the opening line,
    // 12 for the three numbers and 336 for 112 filler lines. The head stands before input and
    // expected text alike, so it must pass through unchanged.
    forEveryShift(365, [&](const std::string& head, std::size_t shift) {
        // Written afresh for each shift, because the previous rewrite replaced the file and a
        // second pass would exchange the numbers back.
        writeFile("country41.sav", head + inputText);
        rewriter::RewriteClubIndex(platform::realPlatform().files, "country41.sav");
        // A failure here leaves just the lambda, so the shift is printed to tell which run it was.
        ASSERT_EQ(firstDifference(readFile("country41.sav"), head + expectedText), "same")
            << "shift " << shift;
    });
}

}  // namespace
