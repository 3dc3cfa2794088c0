/*
 * Runs the country file sweep over small files in a temporary folder and compares what it leaves
 * on disk, byte for byte, with texts built beforehand. The tests write kOriginal under one or more
 * names, call SweepCountryFiles with a RecordingSink, then check file contents, the texts the sink
 * collected and, in some, the number of folder entries left. The name cases cover which rewrites a
 * file name brings about. The later tests cover several files at once, leftovers, a folder in the
 * way and a failure half-way, where the order of visits comes from listedSavNames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "rewriter/country_file_rewriter.h"
#include "tests/support/country_text.h"
#include "tests/support/in_temporary_folder.h"
#include "tests/support/path_failing_file_system.h"
#include "tests/support/recording_sink.h"

namespace {

using namespace country_text;

// One club with the swap pair on lines 109 and 111, one retiring player of country 34; written
// with bare LF line ends, so a file the sweep never touched is told apart by its bytes.
const std::string kOriginal =
    text(join({club(1, {{109, "34"}, {111, "41"}}), player({{7, "34"}, {108, "3"}})}), "\n");
const std::string kPlayersRewritten =
    text(join({club(1, {{109, "34"}, {111, "41"}}), player({{7, "34"}, {108, "2"}})}));
const std::string kClubsAndPlayersRewritten =
    text(join({club(1, {{109, "41"}, {111, "34"}}), player({{7, "34"}, {108, "2"}})}));

// A completed visit gives these two texts in this order. The 1 fits the single player in kOriginal
// whose line changes; the blanks after it are part of the expected text.
std::vector<std::string> visitTexts(const std::string& name) {
    return {"start:" + name + " ...", "result:\r" + name + ": 1     "};
}

// The names the sweep will visit, in the platform's own listing order.
std::vector<std::string> listedSavNames() {
    // A null listing gives an empty vector, which the callers' size assertions then catch.
    auto listing = platform::realPlatform().files.listDirectory("Country*.sav");
    std::vector<std::string> names;
    std::string name;
    while (listing && listing->next(name)) {
        // The ending is compared with case, so a name in .SAV is dropped even where the pattern
        // lets it through. The length check comes first because size() - 4 would wrap around for a
        // shorter name.
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".sav") == 0) {
            names.push_back(name);
        }
    }
    return names;
}

// What a name brings about: both rewrites, the player rewrite alone, or no visit, which means
// unchanged bytes and no text in the sink.
enum class Visit { ClubsAndPlayers, PlayersOnly, Skipped };

// name becomes part of the test's name, so it may hold only letters and digits and must be unique;
// fileName is written to disk exactly as spelled.
struct NameCase {
    const char* name;
    const char* fileName;
    Visit visit;
};

// One file per folder: on Windows several of these names would be one and the same file.
const NameCase kNameCases[] = {
    {"Country34GetsBothRewrites", "country34.sav", Visit::ClubsAndPlayers},
    {"Country41GetsBothRewrites", "country41.sav", Visit::ClubsAndPlayers},
    {"OtherCountryGetsThePlayerRewrite", "country12.sav", Visit::PlayersOnly},
    // "Country*.sav" matches these too: only the exact names get the club exchange.
    {"Country134GetsThePlayerRewriteOnly", "country134.sav", Visit::PlayersOnly},
    {"Country141GetsThePlayerRewriteOnly", "country141.sav", Visit::PlayersOnly},
    {"CapitalCIsNotTheSwapPairFile", "Country34.sav", Visit::PlayersOnly},
    {"AnyCaseOfTheStemIsVisited", "COUNTRYx.sav", Visit::PlayersOnly},
    {"UpperCaseExtensionIsSkipped", "country34.SAV", Visit::Skipped},
    {"LongerExtensionIsSkipped", "Country1.savx", Visit::Skipped},
    {"NewCopyIsNotVisited", "country12.sav.new", Visit::Skipped},
    {"OtherNameIsNotVisited", "countries.sav", Visit::Skipped},
};

class SweepByName : public testsupport::InTemporaryFolder,
                    public ::testing::WithParamInterface<NameCase> {};

TEST_P(SweepByName, AppliesTheRewritesThatTheNameCallsFor) {
    const NameCase& nameCase = GetParam();
    writeFile(nameCase.fileName, kOriginal);
    RecordingSink sink;
    rewriter::SweepCountryFiles(platform::realPlatform().files, sink);

    // Bytes and texts are checked together, so a file rewritten without a report fails, and so
    // does a report without a rewrite.
    switch (nameCase.visit) {
        case Visit::ClubsAndPlayers:
            EXPECT_EQ(readFile(nameCase.fileName), kClubsAndPlayersRewritten);
            EXPECT_EQ(sink.texts, visitTexts(nameCase.fileName));
            break;
        case Visit::PlayersOnly:
            EXPECT_EQ(readFile(nameCase.fileName), kPlayersRewritten);
            EXPECT_EQ(sink.texts, visitTexts(nameCase.fileName));
            break;
        case Visit::Skipped:
            EXPECT_EQ(readFile(nameCase.fileName), kOriginal);
            EXPECT_TRUE(sink.texts.empty());
            break;
    }
    // The one entry is the file itself, rewritten or skipped, so the same count holds for all
    // three kinds of visit.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1)
        << "a new copy was left behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, SweepByName, ::testing::ValuesIn(kNameCases),
                         [](const auto& each) { return std::string(each.param.name); });

// Kept apart from SweepByName so that these tests, which choose their own files, run once and not
// once per name case.
class Sweep : public testsupport::InTemporaryFolder {};

TEST_F(Sweep, VisitsEachFileOnceInListingOrderAndNoSubfolder) {
    for (const char* name : {"country41.sav", "country1.sav", "country34.sav", "country200.sav"}) {
        writeFile(name, kOriginal);
    }
    std::filesystem::create_directory("database");
    // This name would get both rewrites in the current folder, so a sweep that went down into
    // subfolders would change its bytes.
    writeFile("database/country34.sav", kOriginal);
    writeFile("country12.sav.new", "left over by an earlier run that failed\n");
    // Taken before the sweep, because replacing the files could change the order in which the
    // folder lists them.
    const std::vector<std::string> order = listedSavNames();
    ASSERT_EQ(order.size(), 4u);

    RecordingSink sink;
    rewriter::SweepCountryFiles(platform::realPlatform().files, sink);

    std::vector<std::string> expectedTexts;
    // Four files give eight texts, and a file's result must come before the next file's start.
    for (const std::string& name : order) {
        const auto texts = visitTexts(name);
        expectedTexts.insert(expectedTexts.end(), texts.begin(), texts.end());
    }
    EXPECT_EQ(sink.texts, expectedTexts);
    // Exchanged exactly once, not twice (which would give the original clubs back).
    EXPECT_EQ(readFile("country34.sav"), kClubsAndPlayersRewritten);
    EXPECT_EQ(readFile("country41.sav"), kClubsAndPlayersRewritten);
    EXPECT_EQ(readFile("country1.sav"), kPlayersRewritten);
    EXPECT_EQ(readFile("country200.sav"), kPlayersRewritten);
    EXPECT_EQ(readFile("database/country34.sav"), kOriginal);
    // With no country12.sav beside it, this leftover belongs to no visited file and must stay.
    EXPECT_EQ(readFile("country12.sav.new"), "left over by an earlier run that failed\n");
}

// Beside the swap pair's files, the countries whose numbers end in theirs keep their clubs.
TEST_F(Sweep, CountriesWhoseNumbersEndInThePairsKeepTheirClubs) {
    for (const char* name :
         {"country134.sav", "country34.sav", "country141.sav", "country41.sav"}) {
        writeFile(name, kOriginal);
    }
    RecordingSink sink;
    rewriter::SweepCountryFiles(platform::realPlatform().files, sink);
    EXPECT_EQ(readFile("country34.sav"), kClubsAndPlayersRewritten);
    EXPECT_EQ(readFile("country41.sav"), kClubsAndPlayersRewritten);
    EXPECT_EQ(readFile("country134.sav"), kPlayersRewritten);
    EXPECT_EQ(readFile("country141.sav"), kPlayersRewritten);
}

TEST_F(Sweep, FolderWithoutCountryFilesReportsNothing) {
    RecordingSink sink;
    rewriter::SweepCountryFiles(platform::realPlatform().files, sink);
    // The seventh letter is i where the pattern has y, so this name does not match. The sink is
    // shared by both sweeps, so one check covers the empty folder and this one.
    writeFile("countries.sav", kOriginal);
    writeFile("readme.txt", kOriginal);
    rewriter::SweepCountryFiles(platform::realPlatform().files, sink);
    EXPECT_TRUE(sink.texts.empty());
    EXPECT_EQ(readFile("countries.sav"), kOriginal);
}

TEST_F(Sweep, LeftoverNewCopyIsEmptiedBeforeTheRewrite) {
    writeFile("country12.sav", kOriginal);
    // Far longer than the rewritten text of 227 short lines: if the copy were opened without being
    // emptied, a tail of x would follow the new text and the comparison would fail.
    writeFile("country12.sav.new", std::string(100000, 'x'));
    RecordingSink sink;
    rewriter::SweepCountryFiles(platform::realPlatform().files, sink);
    EXPECT_EQ(readFile("country12.sav"), kPlayersRewritten);
    EXPECT_FALSE(exists("country12.sav.new"));
}

TEST_F(Sweep, FolderNamedLikeACountryFileEndsTheSweepWithAnError) {
    std::filesystem::create_directory("countryX.sav");
    RecordingSink sink;
    try {
        rewriter::SweepCountryFiles(platform::realPlatform().files, sink);
        // FAIL returns from the test, so the checks after the try block run only when a
        // RewriteError was caught.
        FAIL() << "no error";
    } catch (const rewriter::RewriteError& error) {
        EXPECT_NE(std::string(error.what()).find("countryX.sav"), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(sink.texts.empty()) << "refused before any file is begun";
    EXPECT_TRUE(std::filesystem::is_directory("countryX.sav"));
    EXPECT_FALSE(exists("countryX.sav.new"));
}

// All or nothing: the files before the failing one have their copies, but none is replaced.
TEST_F(Sweep, AnErrorEndsTheSweepBeforeTheNextFileAndChangesNoFile) {
    for (const char* name : {"country1.sav", "country2.sav", "country3.sav"}) {
        writeFile(name, kOriginal);
    }
    const std::vector<std::string> order = listedSavNames();
    // Must stop the test on a mismatch, since order[1] is used below.
    ASSERT_EQ(order.size(), 3u);
    testsupport::PathFailingFileSystem files(platform::realPlatform().files);
    // The middle file in listing order fails, whichever name that is, so one file comes before the
    // failure and one after it.
    files.fail(order[1], testsupport::PathFault::openForReading, 0, "injected open failure");
    RecordingSink sink;
    try {
        rewriter::SweepCountryFiles(files, sink);
        FAIL() << "no error";
    } catch (const rewriter::RewriteError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find(order[1]), std::string::npos) << what;
        EXPECT_NE(what.find("No country file was changed"), std::string::npos) << what;
    }

    // With the order country1, country2, country3 the sink holds three texts: start and result of
    // country1, then the start of country2. Nothing may mention country3.
    std::vector<std::string> expectedTexts = visitTexts(order[0]);
    expectedTexts.push_back("start:" + order[1] + " ...");
    EXPECT_EQ(sink.texts, expectedTexts);
    for (const std::string& name : order) {
        EXPECT_EQ(readFile(name), kOriginal) << name;
    }
    // Only the three originals remain, so the finished copy of the first file must have been
    // removed too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              3)
        << "a copy or a record was left behind";
}

}  // namespace
