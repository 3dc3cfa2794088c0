// The sweep in two halves: copies first, then the replacement under a record that lets the next
// start finish an interrupted replacement. And the one pass that gives the swap pair's files
// both rewrites at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "journal/journal.h"
#include "platform/platform.h"
#include "rewriter/country_file_rewriter.h"
#include "rewriter/interrupted_sweep.h"
#include "rewriter/prepared_sweep.h"
#include "rewriter/sweep_record.h"
#include "tests/support/country_text.h"
#include "tests/support/in_temporary_folder.h"
#include "tests/support/path_failing_file_system.h"
#include "tests/support/recording_sink.h"

namespace {

using namespace country_text;
using Found = rewriter::InterruptedSweep::Found;

const char kRecord[] = "country_sweep.run";

const std::string kOriginal =
    text(join({club(1, {{109, "34"}, {111, "41"}}), player({{7, "34"}, {108, "3"}})}), "\n");
const std::string kPlayersRewritten =
    text(join({club(1, {{109, "34"}, {111, "41"}}), player({{7, "34"}, {108, "2"}})}));

std::vector<std::string> listedSavNames() {
    auto listing = platform::realPlatform().files.listDirectory("Country*.sav");
    std::vector<std::string> names;
    std::string name;
    while (listing && listing->next(name)) {
        names.push_back(name);
    }
    return names;
}

std::size_t entriesInFolder() {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("."),
                                                  std::filesystem::directory_iterator()));
}

// A player section that opens inside a club section, so that the club exchange on lines 109 and
// 111 lands on the player's line 7: the player rewrite must see the exchanged number.
Lines playerInsideClub(const std::string& clubLine109, const std::string& cutAfter) {
    Lines lines = {"%INDEX%CLUB1"};
    for (int i = 1; i <= 230; ++i) {
        std::string line = "field" + std::to_string(i);
        if (i == 102) {
            line = "%INDEX%PLAYER";  // its line 7 is the club's line 109
        } else if (i == 109) {
            line = clubLine109;
        } else if (i == 210) {
            line = "3";  // the player's line 108
        }
        lines.push_back(line);
        if (line == cutAfter) {
            break;
        }
    }
    return lines;
}

struct OnePassCase {
    const char* name;
    Lines lines;
};

const OnePassCase kOnePassCases[] = {
    {"ExchangedTo41MarksNobody", playerInsideClub("34", "")},
    {"ExchangedTo34MarksThePlayer", playerInsideClub("41", "")},
    {"CutShortInsideBothSections", playerInsideClub("41", "field105")},
    {"CutShortRightAfterTheOpening", playerInsideClub("41", "%INDEX%PLAYER")},
    {"EmptyFile", {}},
};

class OnePass : public testsupport::InTemporaryFolder,
                public ::testing::WithParamInterface<OnePassCase> {};

// One pass gives byte for byte what the club rewrite and then the player rewrite give.
TEST_P(OnePass, GivesWhatTheClubAndThenThePlayerRewriteGive) {
    const std::string input = GetParam().lines.empty() ? "" : text(GetParam().lines);
    platform::FileSystem& files = platform::realPlatform().files;
    writeFile("one.txt", input);
    RecordingSink twoPasses;
    rewriter::RewriteClubIndex(files, "one.txt");
    rewriter::RewritePlayerIndex(files, "one.txt", twoPasses);

    writeFile("country34.sav", input);
    RecordingSink onePass;
    rewriter::SweepCountryFiles(files, onePass);

    EXPECT_EQ(readFile("country34.sav"), readFile("one.txt"));
    ASSERT_EQ(twoPasses.texts.size(), 2u);
    ASSERT_EQ(onePass.texts.size(), 2u);
    EXPECT_EQ(onePass.texts[1],
              "result:\rcountry34.sav" +
                  twoPasses.texts[1].substr(std::string("result:\rone.txt").size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, OnePass, ::testing::ValuesIn(kOnePassCases),
                         [](const auto& each) { return std::string(each.param.name); });

struct ReplacementCase {
    const char* name;
    testsupport::PathFault fault;
};

// Either way the failing file stays as it was, beside its copy: its name is never empty.
const ReplacementCase kReplacementCases[] = {
    {"FileCannotBeDeleted", testsupport::PathFault::deletion},
    {"CopyCannotTakeTheName", testsupport::PathFault::renameTo},
};

class InterruptedReplacement : public testsupport::InTemporaryFolder,
                               public ::testing::WithParamInterface<ReplacementCase> {};

// A replacement that stops part-way keeps its record and every copy; the next start finishes it,
// and the result is that of one complete sweep.
TEST_P(InterruptedReplacement, IsFinishedByTheNextStart) {
    for (const char* name : {"country1.sav", "country2.sav", "country3.sav"}) {
        writeFile(name, kOriginal);
    }
    const std::vector<std::string> order = listedSavNames();
    ASSERT_EQ(order.size(), 3u);
    testsupport::PathFailingFileSystem failing(platform::realPlatform().files);
    failing.fail(order[1], GetParam().fault);
    RecordingSink sink;
    try {
        rewriter::SweepCountryFiles(failing, sink);
        FAIL() << "no error";
    } catch (const rewriter::RewriteError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find(order[1]), std::string::npos) << what;
        EXPECT_NE(what.find("finishes the replacement"), std::string::npos) << what;
    }
    EXPECT_EQ(sink.texts.size(), 6u) << "every copy was complete before the first replacement";
    EXPECT_EQ(readFile(order[0]), kPlayersRewritten);
    EXPECT_EQ(readFile(order[1]), kOriginal);
    EXPECT_EQ(readFile(order[1] + ".new"), kPlayersRewritten);
    EXPECT_EQ(readFile(order[2]), kOriginal);
    EXPECT_EQ(readFile(order[2] + ".new"), kPlayersRewritten);
    ASSERT_TRUE(exists(kRecord));

    const rewriter::InterruptedSweep finished =
        rewriter::FinishInterruptedSweep(platform::realPlatform().files, "korvel.exe");
    EXPECT_EQ(finished.found, Found::finished);
    EXPECT_EQ(finished.program, "korvel.exe");
    EXPECT_EQ(finished.files, 3u);
    for (const std::string& name : order) {
        EXPECT_EQ(readFile(name), kPlayersRewritten) << name;
    }
    EXPECT_EQ(entriesInFolder(), 3u) << "a copy or the record was left behind";
    EXPECT_EQ(rewriter::FinishInterruptedSweep(platform::realPlatform().files, "korvel.exe").found,
              Found::none);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterruptedReplacement, ::testing::ValuesIn(kReplacementCases),
                         [](const auto& each) { return std::string(each.param.name); });

class SweepRecord : public testsupport::InTemporaryFolder {
  protected:
    void writeRecord(const std::vector<std::string>& lines) {
        std::string bytes;
        for (const std::string& line : lines) {
            bytes += line + "\r\n";
        }
        writeFile(kRecord, bytes);
    }
    void writeJournal(const journal::Journal& plan) { writeRecord(journal::planLines(plan)); }
};

// Planned, not committed: no file had been replaced yet, so the copies go.
TEST_F(SweepRecord, UncommittedMeansNothingWasChanged) {
    writeFile("country1.sav", kOriginal);
    writeFile("country1.sav.new", kPlayersRewritten);
    writeFile("country2.sav", kOriginal);
    writeJournal(rewriter::sweep_record::Plan("korvel.exe", {"country1.sav", "country2.sav"}));

    const rewriter::InterruptedSweep found =
        rewriter::FinishInterruptedSweep(platform::realPlatform().files, "korvel.exe");
    EXPECT_EQ(found.found, Found::changedNothing);
    EXPECT_EQ(readFile("country1.sav"), kOriginal);
    EXPECT_EQ(readFile("country2.sav"), kOriginal);
    EXPECT_EQ(entriesInFolder(), 2u);
}

// The owner's own journal may commit the sweep: then the copies take their files' names.
TEST_F(SweepRecord, CommittedByItsOwnerIsFinished) {
    writeFile("country1.sav", kOriginal);
    writeFile("country1.sav.new", kPlayersRewritten);
    writeJournal(rewriter::sweep_record::Plan("Pellox-UnInstall.exe", {"country1.sav"}));

    EXPECT_EQ(rewriter::FinishInterruptedSweep(platform::realPlatform().files,
                                               "Pellox-UnInstall.exe", true)
                  .found,
              Found::finished);
    EXPECT_EQ(readFile("country1.sav"), kPlayersRewritten);
    EXPECT_EQ(entriesInFolder(), 1u);
}

// Each program finishes only its own sweep; a journal that lost lines (its copies beside it say
// it was complete once), or that names files no sweep writes, changes nothing.
TEST_F(SweepRecord, AnotherProgramsOrNotASweepsIsLeftAsItIs) {
    const journal::Journal korvels = rewriter::sweep_record::Plan("korvel.exe", {"country1.sav"});
    journal::Journal outside = korvels;
    outside.sides[0].live = "..\\country1.sav";
    journal::Journal otherFile = korvels;
    otherFile.sides[0].side = "art_01.big";
    std::vector<std::string> cutShort = journal::planLines(korvels);
    cutShort.pop_back();
    const struct {
        std::vector<std::string> lines;
        Found found;
    } cases[] = {
        {journal::planLines(korvels), Found::anotherProgram},
        {{"hello"}, Found::notOurs},
        {journal::planLines(outside), Found::notOurs},
        {journal::planLines(otherFile), Found::notOurs},
        {cutShort, Found::notOurs},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.lines.back());
        writeFile("country1.sav", kOriginal);
        writeFile("country1.sav.new", kPlayersRewritten);
        writeRecord(each.lines);
        const rewriter::InterruptedSweep found = rewriter::FinishInterruptedSweep(
            platform::realPlatform().files, "Pellox-UnInstall.exe");
        EXPECT_EQ(found.found, each.found);
        if (each.found == Found::notOurs) {
            EXPECT_NE(found.problem.find(kRecord), std::string::npos) << found.problem;
        }
        EXPECT_EQ(readFile("country1.sav"), kOriginal);
        EXPECT_EQ(readFile("country1.sav.new"), kPlayersRewritten);
        EXPECT_TRUE(exists(kRecord));
    }
}

// Prepared but never committed: the copies go, no file changes.
TEST_F(SweepRecord, ADiscardedSweepLeavesTheFolderAsItWas) {
    writeFile("country1.sav", kOriginal);
    writeFile("country34.sav", kOriginal);
    RecordingSink sink;
    {
        rewriter::PreparedSweep sweep(platform::realPlatform().files, sink, "korvel.exe");
        EXPECT_EQ(sweep.fileNames().size(), 2u);
        EXPECT_EQ(entriesInFolder(), 5u) << "two copies and the journal";
        sweep.Discard();
    }
    EXPECT_EQ(readFile("country1.sav"), kOriginal);
    EXPECT_EQ(readFile("country34.sav"), kOriginal);
    EXPECT_EQ(entriesInFolder(), 2u);
}

}  // namespace
