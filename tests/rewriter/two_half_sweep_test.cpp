// The sweep in two halves: copies first, then the replacement under a record that lets the next
// start finish an interrupted replacement. And the one pass that gives the swap pair's files
// both rewrites at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
    bool originalLeft;  // the failing file itself, beside its copy
};

const ReplacementCase kReplacementCases[] = {
    {"DeletionFails", testsupport::PathFault::deletion, true},
    {"RenameFailsAfterTheDeletion", testsupport::PathFault::renameTo, false},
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
    EXPECT_EQ(exists(order[1]), GetParam().originalLeft);
    EXPECT_EQ(readFile(order[1] + ".new"), kPlayersRewritten);
    EXPECT_EQ(readFile(order[2]), kOriginal);
    EXPECT_EQ(readFile(order[2] + ".new"), kPlayersRewritten);
    ASSERT_TRUE(exists(kRecord));

    const rewriter::InterruptedSweep finished =
        rewriter::FinishInterruptedSweep(platform::realPlatform().files);
    EXPECT_EQ(finished.found, Found::finished);
    EXPECT_EQ(finished.program, "korvel.exe");
    EXPECT_EQ(finished.files, 3u);
    for (const std::string& name : order) {
        EXPECT_EQ(readFile(name), kPlayersRewritten) << name;
    }
    EXPECT_EQ(entriesInFolder(), 3u) << "a copy or the record was left behind";
    EXPECT_EQ(rewriter::FinishInterruptedSweep(platform::realPlatform().files).found, Found::none);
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
};

// Cut short as it was written: no file had been replaced yet, so the copies go, every one of
// them, listed or not.
TEST_F(SweepRecord, CutShortMeansNothingWasChanged) {
    writeFile("country1.sav", kOriginal);
    writeFile("country1.sav.new", kPlayersRewritten);
    writeFile("country2.sav", kOriginal);
    writeFile("country2.sav.new", kPlayersRewritten);
    std::vector<std::string> lines =
        rewriter::sweep_record::Lines("korvel.exe", {"country1.sav", "country2.sav"});
    lines.resize(2);  // the first file's name, not the second's nor the end
    writeRecord(lines);

    const rewriter::InterruptedSweep found =
        rewriter::FinishInterruptedSweep(platform::realPlatform().files);
    EXPECT_EQ(found.found, Found::changedNothing);
    EXPECT_EQ(readFile("country1.sav"), kOriginal);
    EXPECT_EQ(readFile("country2.sav"), kOriginal);
    EXPECT_EQ(entriesInFolder(), 2u);
}

// A file of that name that the sweep did not write steers nothing.
TEST_F(SweepRecord, NotOursIsRefusedAndChangesNothing) {
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{"hello"},
          rewriter::sweep_record::Lines("korvel.exe", {"../country1.sav"}),
          rewriter::sweep_record::Lines("korvel.exe", {"C:country1.sav"})}) {
        SCOPED_TRACE(lines.back());
        writeFile("country1.sav", kOriginal);
        writeFile("country1.sav.new", kPlayersRewritten);
        writeRecord(lines);
        EXPECT_THROW(rewriter::FinishInterruptedSweep(platform::realPlatform().files),
                     rewriter::RewriteError);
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
        rewriter::PreparedSweep sweep(platform::realPlatform().files, sink);
        EXPECT_EQ(sweep.fileNames().size(), 2u);
        EXPECT_EQ(entriesInFolder(), 4u);
        sweep.Discard();
    }
    EXPECT_EQ(readFile("country1.sav"), kOriginal);
    EXPECT_EQ(readFile("country34.sav"), kOriginal);
    EXPECT_EQ(entriesInFolder(), 2u);
}

}  // namespace
