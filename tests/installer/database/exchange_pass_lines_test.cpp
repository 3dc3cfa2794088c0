/*
 * Checks the rules by which the exchange passes rewrite the lines of a country file, on lists in
 * memory. Pass A turns country 41's forms into country 34's and pass B goes the other way, while
 * the current section decides which forms apply to a line. The tables check rewriting and section
 * changes separately, and the round trips send one pass's result through the other. The last test
 * compares the block-wise path with the line-by-line one on a text with mixed line ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_path.h"
#include "installer/country_database_exchange.h"

namespace {

using installer::ExchangeForms;
using installer::ExchangePassLines;
using installer::SectionState;
using Lines = std::vector<std::string>;

Lines runPass(const ExchangeForms& forms, Lines lines) {
    // One object serves the whole list because it carries the section from line to line. A new one
    // per line would forget the opening lines.
    ExchangePassLines pass(forms);
    for (std::string& line : lines) {
        // Rewrites the local copy in place, so the number and order of lines cannot change and the
        // caller keeps its source.
        pass.rewrite(line);
    }
    return lines;
}

struct PassCase {
    const char* name;
    // Points at one of the two passes' constants, which outlive the test cases.
    const ExchangeForms* forms;
    Lines source;
    Lines expected;
};

class ExchangePassTable : public testing::TestWithParam<PassCase> {};

TEST_P(ExchangePassTable, RewritesAsTheRulesSay) {
    const PassCase& c = GetParam();
    // Comparing whole lists also checks the lines that must stay as they are.
    EXPECT_EQ(runPass(*c.forms, c.source), c.expected);
}

const ExchangeForms* const A = &installer::kPassAForms;
const ExchangeForms* const B = &installer::kPassBForms;

// In a competition part "2901" becomes "2201", but "2290" stays, since the code counts only at the
// start. A teams line must begin with the code: "29,2901,45,29" becomes "22,2201,45,22", while
// "30,29" is left alone. The brace form needs its blanks and applies in a competition outside its
// teams. The pool form applies in every section, but only at the start of a line and with its
// closing brace, and the text after it is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExchangePassTable,
    testing::Values(
        PassCase{"competitionPartPairCodeAtTheStartOnly",
                 A,
                 {"%INDEX%COMPETITIONPART", "2901", "2290", "29", "2", "",
                  "%INDEXEND%COMPETITIONPART", "2901"},
                 {"%INDEX%COMPETITIONPART", "2201", "2290", "22", "2", "",
                  "%INDEXEND%COMPETITIONPART", "2901"}},
        PassCase{"teamsLinesBeginningWithThePairCodeGetEveryCommaForm",
                 A,
                 {"%INDEX%COMPETITION", "%INDEX%TEAMS", "29,2901,45,29", "30,29", "29,,29,29",
                  "%INDEXEND%TEAMS", "29,29", "%INDEXEND%COMPETITION"},
                 {"%INDEX%COMPETITION", "%INDEX%TEAMS", "22,2201,45,22", "30,29", "22,,22,22",
                  "%INDEXEND%TEAMS", "29,29", "%INDEXEND%COMPETITION"}},
        PassCase{"braceFormOnlyWithItsBlankAndOnlyInCompetition",
                 A,
                 {"{ 41, 7 }", "%INDEX%COMPETITION", "{ 41, 7 }", "{41, 7 }", "{ 41,7 }", "29,29",
                  "%INDEXEND%COMPETITION", "{ 41, 7 }"},
                 {"{ 41, 7 }", "%INDEX%COMPETITION", "{ 34, 7 }", "{41, 7 }", "{ 41,7 }", "29,29",
                  "%INDEXEND%COMPETITION", "{ 41, 7 }"}},
        PassCase{"braceRuleAgainAfterTeamsUntilCompetitionCloses",
                 A,
                 {"%INDEX%COMPETITION", "%INDEX%TEAMS", "{ 41, 1 }", "%INDEXEND%TEAMS", "{ 41, 2 }",
                  "%INDEXEND%COMPETITION", "{ 41, 3 }"},
                 {"%INDEX%COMPETITION", "%INDEX%TEAMS", "{ 41, 1 }", "%INDEXEND%TEAMS", "{ 34, 2 }",
                  "%INDEXEND%COMPETITION", "{ 41, 3 }"}},
        PassCase{"teamsOpeningOutsideCompetitionMeansNothing",
                 A,
                 {"%INDEX%TEAMS", "29,29", "%INDEX%COMPETITIONPART", "%INDEX%TEAMS", "2901"},
                 {"%INDEX%TEAMS", "29,29", "%INDEX%COMPETITIONPART", "%INDEX%TEAMS", "2201"}},
        PassCase{"openingLinesMatchWholeLinesOnly",
                 A,
                 {"%INDEX%COMPETITION ", "{ 41, 7 }", "%INDEX%COMPETITIONPARTX", "2901"},
                 {"%INDEX%COMPETITION ", "{ 41, 7 }", "%INDEX%COMPETITIONPARTX", "2901"}},
        PassCase{
            "clubOpeningByPrefixEndsTheCompetitionRules",
            A,
            {"%INDEX%COMPETITION", "%INDEX%CLUB17", "{ 41, 7 }", "%INDEXEND%CLUB17", "{ 41, 7 }"},
            {"%INDEX%COMPETITION", "%INDEX%CLUB17", "{ 41, 7 }", "%INDEXEND%CLUB17", "{ 41, 7 }"}},
        PassCase{
            "playerLinesDoNotEndACompetition",
            A,
            {"%INDEX%COMPETITION", "%INDEX%PLAYER", "{ 41, 7 }", "%INDEXEND%PLAYER", "{ 41, 8 }"},
            {"%INDEX%COMPETITION", "%INDEX%PLAYER", "{ 34, 7 }", "%INDEXEND%PLAYER", "{ 34, 8 }"}},
        PassCase{"poolFormInEveryStateKeepsTheRestOfTheLine",
                 A,
                 {"GET_POOL, {41, POOL, 0}, 3", "%INDEX%CLUB1", "GET_POOL, {41, POOL, 0}",
                  "%INDEX%COMPETITION", "%INDEX%TEAMS", "GET_POOL, {41, POOL, 0}x",
                  "GET_POOL, {41, POOL, 0", " GET_POOL, {41, POOL, 0}"},
                 {"GET_POOL, {34, POOL, 0}, 3", "%INDEX%CLUB1", "GET_POOL, {34, POOL, 0}",
                  "%INDEX%COMPETITION", "%INDEX%TEAMS", "GET_POOL, {34, POOL, 0}x",
                  "GET_POOL, {41, POOL, 0", " GET_POOL, {41, POOL, 0}"}},
        PassCase{"passBGoesTheOtherWay",
                 B,
                 {"%INDEX%COMPETITIONPART", "2201", "2901", "%INDEXEND%COMPETITIONPART",
                  "%INDEX%COMPETITION", "{ 34, 1 }", "{ 41, 1 }", "%INDEX%TEAMS", "22,2201,29,22",
                  "29,22", "%INDEXEND%TEAMS", "%INDEXEND%COMPETITION", "GET_POOL, {34, POOL, 0}",
                  "GET_POOL, {41, POOL, 0}"},
                 {"%INDEX%COMPETITIONPART", "2901", "2901", "%INDEXEND%COMPETITIONPART",
                  "%INDEX%COMPETITION", "{ 41, 1 }", "{ 41, 1 }", "%INDEX%TEAMS", "29,2901,29,29",
                  "29,22", "%INDEXEND%TEAMS", "%INDEXEND%COMPETITION", "GET_POOL, {41, POOL, 0}",
                  "GET_POOL, {41, POOL, 0}"}}),
    [](const testing::TestParamInfo<PassCase>& param) { return std::string(param.param.name); });

// One step of the section state: the state before a line, the line, and the state expected after
// it.
struct StateCase {
    SectionState before;
    const char* line;
    SectionState after;
};

TEST(ExchangeState, FirstMatchingRowDecides) {
    using S = SectionState;
    // A closing line for a competition or its part leads to none even from inside teams, while
    // closing teams leads back to the competition. Teams open only from a competition. Club lines
    // match by prefix, so "%INDEXEND%CLUB9" counts but "%INDEX%CLU" is too short. Player lines and
    // empty lines change nothing.
    const StateCase cases[] = {
        {S::none, "%INDEX%COMPETITIONPART", S::competitionPart},
        {S::teams, "%INDEXEND%COMPETITIONPART", S::none},
        {S::club, "%INDEX%COMPETITION", S::competition},
        {S::teams, "%INDEXEND%COMPETITION", S::none},
        {S::competition, "%INDEX%TEAMS", S::teams},
        {S::none, "%INDEX%TEAMS", S::none},
        {S::competitionPart, "%INDEX%TEAMS", S::competitionPart},
        {S::teams, "%INDEXEND%TEAMS", S::competition},
        {S::competition, "%INDEXEND%TEAMS", S::competition},
        {S::teams, "%INDEX%CLUB", S::club},
        {S::competition, "%INDEXEND%CLUB9", S::none},
        {S::none, "%INDEX%CLU", S::none},
        {S::competition, "%INDEX%PLAYER", S::competition},
        {S::club, "%INDEXEND%PLAYER", S::club},
        {S::competition, "", S::competition},
    };
    // Every row sets its own state, so the rows do not depend on one another and their order is
    // free.
    for (const StateCase& c : cases) {
        EXPECT_EQ(installer::exchangeStateAfter(c.before, c.line), c.after)
            << "line \"" << c.line << "\" in state " << static_cast<int>(c.before);
    }
}

// Country 34's unpatched file goes through pass B in the first run (it becomes country 41) and
// pass A in the second; country 41's the other way round.
TEST(ExchangeRoundTrip, TwoRunsRestoreFilesThatMeetTheAssumption) {
    // Mixes lines that pass B changes with lines it must leave. "2290" becomes "2990" and
    // "22,2201,30,22" becomes "29,2901,30,29", while "{ 17, 5 }", "30,22" and the "22" inside the
    // club stay. The empty last line has to survive as well.
    const Lines country34 = {"head",
                             "%INDEX%COMPETITIONPART",
                             "2201",
                             "2290",
                             "%INDEXEND%COMPETITIONPART",
                             "%INDEX%COMPETITION",
                             "{ 34, 5 }",
                             "{ 17, 5 }",
                             "%INDEX%TEAMS",
                             "22,2201,30,22",
                             "30,22",
                             "%INDEXEND%TEAMS",
                             "%INDEXEND%COMPETITION",
                             "GET_POOL, {34, POOL, 0}, 1",
                             "%INDEX%CLUB1",
                             "22",
                             "%INDEXEND%CLUB1",
                             ""};
    // "29,2990,29" becomes "22,2290,22" in pass A. Pass B restores it because each code it finds
    // there was put in by pass A.
    const Lines country41 = {"%INDEX%COMPETITIONPART",
                             "2901",
                             "%INDEXEND%COMPETITIONPART",
                             "%INDEX%COMPETITION",
                             "{ 41, 0 }",
                             "%INDEX%TEAMS",
                             "29,2990,29",
                             "%INDEXEND%TEAMS",
                             "%INDEXEND%COMPETITION",
                             "GET_POOL, {41, POOL, 0}"};
    const Lines patched34 = runPass(installer::kPassBForms, country34);
    const Lines patched41 = runPass(installer::kPassAForms, country41);
    // Without these two checks, passes that rewrite nothing would also give a perfect round trip.
    EXPECT_NE(patched34, country34);
    EXPECT_NE(patched41, country41);
    EXPECT_EQ(runPass(installer::kPassAForms, patched34), country34);
    EXPECT_EQ(runPass(installer::kPassBForms, patched41), country41);
}

TEST(ExchangeRoundTrip, ALineAlreadyInTheOtherCountrysFormIsNotRestored) {
    // The assumption is that a file holds none of the other country's forms where a rule applies.
    // "2905" breaks it: pass B leaves the line alone, but pass A then takes it for one of its own
    // and makes it "2205".
    const Lines country34 = {"%INDEX%COMPETITIONPART", "2905", "%INDEXEND%COMPETITIONPART"};
    const Lines firstRun = runPass(installer::kPassBForms, country34);
    EXPECT_EQ(firstRun, country34);  // pass B rewrites only "22"
    // Index 1 is the code line, between the opening and closing lines.
    EXPECT_EQ(runPass(installer::kPassAForms, firstRun)[1], "2205");
}

}  // namespace

namespace {

// Every state and every form of both passes, lines that begin like a form but are not one, and
// the line ends a file may have.
std::string exchangeFileText() {
    // Forms of both passes stand side by side, so the same text gives each pass something to
    // change and something to leave.
    const Lines file = {"GET_POOL, {41, POOL, 0}, 3",
                        "GET_POOL, {34, POOL, 0}",
                        "GET_POOL, {41, POOL, 1}",
                        "2901",
                        "%INDEX%COMPETITIONPART",
                        "2901",
                        "2201",
                        "29",
                        "2",
                        "",
                        "{ 41, 1 }",
                        "%INDEXEND%COMPETITIONPART",
                        "%INDEX%COMPETITION",
                        "{ 41, 7 }",
                        "{ 34, 7 }",
                        "{41, 7 }",
                        "29,29",
                        "%INDEX%TEAMS",
                        "29,2901,45,29",
                        "22,22,29",
                        "30,29",
                        "{ 41, 1 }",
                        "%INDEXEND%TEAMS",
                        "{ 34, 2 }",
                        "%INDEX%PLAYER",
                        "{ 41, 8 }",
                        "%INDEXEND%COMPETITION",
                        "%INDEX%CLUB1",
                        "29",
                        "GET_POOL, {41, POOL, 0}",
                        "%INDEXEND%CLUB1",
                        "{ 41, 3 }",
                        "GET_POOL, {34, POOL, 0}x"};
    std::string text;
    for (std::size_t i = 0; i < file.size(); ++i) {
        text += file[i];
        // Most lines end in CR LF. Indexes 3, 10, 17, 24 and 31 end in LF alone, and 5, 16 and 27
        // in CR CR LF. The two conditions do not meet within the list; they first would at index
        // 38.
        text += i % 7 == 3 ? "\n" : i % 11 == 5 ? "\r\r\n" : "\r\n";
    }
    // The text stops right after a form that pass B rewrites, inside an open section and with no
    // line end, so the last line has to be handled at the end of the input.
    return text + "%INDEX%COMPETITIONPART\r\n22";
}

TEST(ExchangePass, BlockPathMatchesLineByLineAtEveryBufferSize) {
    for (const ExchangeForms* forms : {A, B}) {
        // The function makes a new pass at each call, so a section left open by one run cannot
        // carry over into another.
        expectBlockPathMatchesLineByLine(
            exchangeFileText(), [forms] { return ExchangePassLines(*forms); }, 300);
    }
}

}  // namespace
