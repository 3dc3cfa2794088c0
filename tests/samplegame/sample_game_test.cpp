/*
 * Generates sample game folders on disk and checks what comes out: which files exist, how large
 * they are and what their lines say. Most tests start from smallGame, change an option or two,
 * call samplegame::generateGameFolder on a fresh TemporaryFolder and read files back through
 * readFile, usually splitting them with crlfLines. The country file checks then walk those lines
 * section by section, either by counting from an opening line or through the small state machine
 * in assumptionViolations. Other tests cover snapshotFolder, describeDifferences and the error for
 * a folder that cannot be made. The tests share no state, so they can run in any order.
 */
#include "samplegame/sample_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::TemporaryFolder;

// Options for a quick run. The test that walks all country files expects exactly two clubs in
// each, so a change to clubsPerCountry here must be matched there.
samplegame::Options smallGame(std::uint32_t seed) {
    samplegame::Options options;
    options.seed = seed;
    options.artArchiveBytes = 16 * 1024;
    options.clubsPerCountry = 2;
    options.playersPerClub = 3;
    return options;
}

// Lines without their CR LF; fails the test on a line that lacks it.
std::vector<std::string> crlfLines(const std::string& content, const std::string& what) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find("\r\n", start);
        if (end == std::string::npos) {
            // The failure is recorded but does not stop the caller, which goes on with the
            // complete lines found so far; the unterminated tail is not among them.
            ADD_FAILURE() << what << ": last line has no CR LF";
            break;
        }
        std::string line = content.substr(start, end - start);
        // The search stops only at CR LF pairs, so an LF on its own stays inside the line and
        // shows up here.
        EXPECT_EQ(line.find('\n'), std::string::npos) << what << ": bare LF in " << line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

// A line shorter than the text gives false and does not throw, because compare clips the range to
// the line's end.
bool beginsWith(const std::string& line, const std::string& text) {
    return line.compare(0, text.size(), text) == 0;
}

// Matches may overlap, since the search resumes one byte after the last hit: "aa" is counted twice
// in "aaa". Case matters.
std::size_t countOf(const std::string& haystack, const std::string& needle) {
    std::size_t count = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

TEST(SampleGame, SameSeedSameBytesOtherSeedOtherBytes) {
    TemporaryFolder first, second, third;
    samplegame::generateGameFolder(first.path(), smallGame(7));
    samplegame::generateGameFolder(second.path(), smallGame(7));
    samplegame::generateGameFolder(third.path(), smallGame(8));
    auto a = samplegame::snapshotFolder(first.path());
    auto b = samplegame::snapshotFolder(second.path());
    auto c = samplegame::snapshotFolder(third.path());
    // An empty description stands for two equal snapshots.
    EXPECT_EQ(samplegame::describeDifferences(a, b), "");
    // The sum is 214 entries, and folders count as entries too. A generator that writes one more
    // file or folder has to change this number.
    EXPECT_EQ(a.size(), 2 + 1 + 3 + 2 + 206u);  // folders, editor, archives, lists, countries
    for (const char* file : {"art_01.big", "art_02.big", "art_03.big", "database/country34.sav",
                             "database/countries.sav"}) {
        // at() throws when a file is absent, so a missing file fails the test instead of passing
        // as a difference.
        EXPECT_NE(a.at(file), c.at(file)) << file << " does not depend on the seed";
    }
}

TEST(SampleGame, HonoursArchiveAndDatabaseSizes) {
    // The sizes include an empty archive, one of 10 bytes, too short for a name such as
    // "niederlande.", and an odd one that is no multiple of an even block size. The size must be
    // met to the byte in each case.
    for (std::uint64_t size : {0ull, 10ull, 1000ull, 300001ull}) {
        TemporaryFolder folder;
        samplegame::Options options = smallGame(3);
        options.artArchiveBytes = size;
        options.clubsPerCountry = 1;
        options.playersPerClub = 1;
        samplegame::generateGameFolder(folder.path(), options);
        for (const char* archive : {"art_01.big", "art_02.big", "art_03.big"}) {
            EXPECT_EQ(fs::file_size(folder.file(archive)), size) << archive;
        }
    }
    // The database size is only approximate: for 2,000,000 bytes the sum must lie strictly between
    // 1,700,000 and 2,300,000. Only the 206 country files are added up, not countries.sav.
    for (std::uint64_t total : {2'000'000ull, 12'000'000ull}) {
        TemporaryFolder folder;
        samplegame::Options options = smallGame(3);
        options.artArchiveBytes = 0;
        options.databaseBytes = total;
        samplegame::generateGameFolder(folder.path(), options);
        std::uint64_t sum = 0;
        for (int country = 1; country <= 206; ++country) {
            sum +=
                fs::file_size(folder.file("database/country" + std::to_string(country) + ".sav"));
        }
        EXPECT_GT(sum, total * 85 / 100);
        EXPECT_LT(sum, total * 115 / 100);
    }
}

TEST(SampleGame, ArchivesHoldEveryNameTheArtStepsExchange) {
    TemporaryFolder folder;
    // Default options and not smallGame: its 16 KB archives would end long before the offset read
    // at the end of this test, and substr throws on a start beyond the end.
    samplegame::generateGameFolder(folder.path(), samplegame::Options{});
    for (const char* archive : {"art_01.big", "art_02.big", "art_03.big"}) {
        std::string bytes = readFile(folder.file(archive));
        for (const char* name : {"country_41", "country_34", "country41", "country34", "g41", "g34",
                                 "sanmarino.", "niederlande.", "\\41.tpi", "\\34.tpi"}) {
            EXPECT_GE(countOf(bytes, name), 1u) << name << " in " << archive;
        }
        // The capital C keeps these hits apart from the "country_41" counted above.
        EXPECT_GE(countOf(bytes, "Country_41"), 1u) << archive;  // a near-miss
    }
    // The name has 9 bytes and starts at 65536 - 9 = 65527. As substr runs to the end of the file,
    // this also demands that the archive is exactly 64 KB long and that the name fills its last
    // bytes.
    EXPECT_EQ(readFile(folder.file("art_01.big")).substr(64 * 1024 - 9), "country41");
}

TEST(SampleGame, CountryListAndResultsScript) {
    TemporaryFolder folder;
    samplegame::generateGameFolder(folder.path(), smallGame(5));
    std::vector<std::string> list =
        crlfLines(readFile(folder.file("database/countries.sav")), "countries.sav");
    // Six lines for each of 206 countries, 1236 in all. The arithmetic below relies on that
    // layout, so a wrong count ends the test here.
    ASSERT_EQ(list.size(), 206u * 6);
    for (std::size_t i = 0; i < list.size(); ++i) {
        bool nameLine = i % 6 == 0;
        int country = static_cast<int>(i / 6) + 1;
        // Comparing two bools checks both directions: the name opens the line where it belongs and
        // no other line in the list.
        EXPECT_EQ(beginsWith(list[i], "San Marino"), nameLine && country == 41) << i;
        EXPECT_EQ(beginsWith(list[i], "Niederlande"), nameLine && country == 34) << i;
        if (nameLine) {
            EXPECT_FALSE(list[i].empty());
        }
    }
    std::vector<std::string> results =
        crlfLines(readFile(folder.file("script/Results.txt")), "Results.txt");
    std::size_t netherlands = 0, sanMarino = 0, numbered = 0;
    for (const std::string& line : results) {
        // Each comparison adds 0 or 1. The whole line must match, including the tab and the 1
        // after it.
        netherlands += line == "34 ; Netherlands\t1";
        sanMarino += line == "41 ; San_Marino";
        numbered += line.find(" ; ") != std::string::npos && line[0] >= '1' && line[0] <= '9';
    }
    EXPECT_EQ(netherlands, 1u);
    EXPECT_EQ(sanMarino, 1u);
    EXPECT_GE(numbered, 200u);
}

// Sections as the database's readers see them: numbered clubs of at least 111 lines, players of
// at least 108, the swap pair on the counted lines, retiring players of country 34.
TEST(SampleGame, CountryFilesHaveTheSectionsTheReadersCount) {
    TemporaryFolder folder;
    samplegame::generateGameFolder(folder.path(), smallGame(9));
    std::size_t pairOnCountedClubLines = 0, pairOnCountedPlayerLines = 0, retiring34 = 0;
    for (int country = 1; country <= 206; ++country) {
        const std::string name = "database/country" + std::to_string(country) + ".sav";
        std::vector<std::string> lines = crlfLines(readFile(folder.file(name)), name);
        int clubs = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (beginsWith(lines[i], "%INDEX%CLUB")) {
                // The counter goes up before the comparison, so clubs must be numbered from 1
                // without gaps: the second opening line has to be "%INDEX%CLUB2".
                EXPECT_EQ(lines[i], "%INDEX%CLUB" + std::to_string(++clubs)) << name;
                // Must be fatal: the lines up to i + 111 are indexed below without another bounds
                // check.
                ASSERT_LT(i + 112, lines.size()) << name;
                for (std::size_t k = 1; k <= 111; ++k) {
                    // The prefix also matches "%INDEXEND", so no section may open or close within
                    // the counted lines.
                    EXPECT_FALSE(beginsWith(lines[i + k], "%INDEX")) << name << " club " << clubs;
                }
                for (std::size_t k : {103, 105, 109, 111}) {
                    // Position 0 would mean that the line starts with something other than a
                    // digit. Only the start is tested: "12a" gives 2 and passes.
                    EXPECT_NE(lines[i + k].find_first_not_of("0123456789"), 0u) << name;
                    pairOnCountedClubLines += lines[i + k] == "34" || lines[i + k] == "41";
                }
            }
            if (lines[i] == "%INDEX%PLAYER") {
                ASSERT_LT(i + 109, lines.size()) << name;
                for (std::size_t k = 1; k <= 108; ++k) {
                    EXPECT_FALSE(beginsWith(lines[i + k], "%INDEX")) << name << " line " << i;
                }
                // The two codes are looked for on different lines, 34 on the seventh after the
                // opening line and 41 on the eighth. A player with both still counts once.
                pairOnCountedPlayerLines += lines[i + 7] == "34" || lines[i + 8] == "41";
                retiring34 += lines[i + 7] == "34" && lines[i + 108] == "3";
            }
        }
        EXPECT_EQ(clubs, 2) << name;
    }
    EXPECT_GT(pairOnCountedClubLines, 50u);
    EXPECT_GT(pairOnCountedPlayerLines, 50u);
    EXPECT_GT(retiring34, 10u);
}

// Where assumptionViolations stands in the file. Teams lie inside a competition, so their end
// leads back to competition; the other sections end in none.
enum class Section { none, competitionPart, competition, teams, club };

// Lines of an unpatched country file (34 or 41) that a second exchange run would not give back.
std::vector<std::string> assumptionViolations(const std::string& content, int country) {
    const bool is34 = country == 34;
    // The codes cross over: 22 goes with country 34 and 29 with country 41.
    const std::string otherCode = is34 ? "29" : "22";
    const std::string ownCode = is34 ? "22" : "29";
    const std::string otherBrace = is34 ? "{ 41, " : "{ 34, ";
    const std::string otherPool = is34 ? "GET_POOL, {41, POOL, 0}" : "GET_POOL, {34, POOL, 0}";
    std::vector<std::string> violations;
    Section state = Section::none;
    std::istringstream in(content);
    std::string line;
    while (std::getline(in, line)) {
        // getline removes only the LF. A CR left at the end would defeat the exact comparisons
        // below.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line == "%INDEX%COMPETITIONPART") {
            state = Section::competitionPart;
        } else if (line == "%INDEXEND%COMPETITIONPART" || line == "%INDEXEND%COMPETITION") {
            state = Section::none;
        } else if (line == "%INDEX%COMPETITION") {
            state = Section::competition;
        } else if (state == Section::competition && line == "%INDEX%TEAMS") {
            state = Section::teams;
        } else if (state == Section::teams && line == "%INDEXEND%TEAMS") {
            state = Section::competition;
        } else if (beginsWith(line, "%INDEX%CLUB")) {
            // In a club only the pool rule can still apply, so club fields that happen to start
            // with 22 or 29 are not reported.
            state = Section::club;
        } else if (beginsWith(line, "%INDEXEND%CLUB")) {
            state = Section::none;
        }
        // For country 34 this reports "2901" in a competition part or among teams, "22,290" among
        // teams, a line starting with "{ 41, " directly in a competition, and the pool line of
        // country 41 in any section. "22,220" passes, because it names only the country's own
        // code.
        bool bad = ((state == Section::competitionPart || state == Section::teams) &&
                    beginsWith(line, otherCode)) ||
                   (state == Section::teams && beginsWith(line, ownCode) &&
                    line.find("," + otherCode) != std::string::npos) ||
                   (state == Section::competition && beginsWith(line, otherBrace)) ||
                   beginsWith(line, otherPool);
        if (bad) {
            violations.push_back(line);
        }
    }
    return violations;
}

// The rewritten kinds of lines must be there, or meeting the assumption would prove nothing.
void expectExchangedKindsPresent(const std::string& content, int country) {
    const std::string number = std::to_string(country);
    const std::string code = country == 34 ? "22" : "29";
    EXPECT_NE(content.find("%INDEX%COMPETITIONPART\r\n"), std::string::npos);
    // The CR LF in front ties each match to the start of a line, and the one behind makes this a
    // whole line: "2201" for country 34, "2901" for 41.
    EXPECT_NE(content.find("\r\n" + code + "01\r\n"), std::string::npos);
    EXPECT_NE(content.find("\r\n" + code + "," + code + "0"), std::string::npos);  // teams
    EXPECT_NE(content.find("\r\n{ " + number + ", "), std::string::npos);
    EXPECT_NE(content.find("\r\nGET_POOL, {" + number + ", POOL, 0}"), std::string::npos);
}

TEST(SampleGame, SwapPairFilesMeetTheExchangeAssumptionOnlyWhenAsked) {
    // The run with false shows that assumptionViolations does find something when the files break
    // the assumption, so an empty list in the other run carries weight.
    for (bool meet : {true, false}) {
        TemporaryFolder folder;
        samplegame::Options options = smallGame(11);
        options.meetExchangeAssumption = meet;
        samplegame::generateGameFolder(folder.path(), options);
        for (int country : {34, 41}) {
            std::string content =
                readFile(folder.file("database/country" + std::to_string(country) + ".sav"));
            expectExchangedKindsPresent(content, country);
            std::vector<std::string> violations = assumptionViolations(content, country);
            if (meet) {
                // The message is built only when the expectation fails, so front() is not reached
                // on an empty list.
                EXPECT_TRUE(violations.empty()) << country << ": " << violations.front();
            } else {
                EXPECT_FALSE(violations.empty()) << country;
            }
        }
    }
}

TEST(SampleGame, PatchArtFilesOnlyWhenAsked) {
    const std::vector<std::string> expected = {
        "art/items/countryFlags/CountryFlags128x128/34.tga",
        "art/items/countryFlags/CountryFlags128x128/41.tga",
        "art/items/countryFlags/flags60x30/Netherlands.tpi",
        "art/items/countryFlags/flags60x30/SanMarino-State.tpi",
        "badges/Leagues/Leagues256/Netherland1.tga",
        "badges/Leagues/Leagues256/Netherland1.tga.sav",
        "badges/Leagues/Leagues32/sanmarino2.tga",
        "badges/Leagues/Leagues256/sanmarino1.tga.sav",
    };
    for (bool withArt : {false, true}) {
        TemporaryFolder folder;
        samplegame::Options options = smallGame(2);
        options.withPatchArtFiles = withArt;
        samplegame::generateGameFolder(folder.path(), options);
        for (const std::string& path : expected) {
            // One comparison covers both runs: the file must exist with the option and be absent
            // without it.
            EXPECT_EQ(fs::is_regular_file(folder.file(path)), withArt) << path;
        }
        // A badge the patch added has no saved copy to come back.
        EXPECT_FALSE(fs::exists(folder.file("badges/Leagues/Leagues32/sanmarino2.tga.sav")));
    }
}

TEST(SampleGame, DescribesWhatDiffers) {
    std::map<std::string, std::string> before = {
        {"a.txt", "same"}, {"b.txt", "abcdef"}, {"gone.txt", "x"}, {"sub/", ""}};
    std::map<std::string, std::string> after = before;
    EXPECT_EQ(samplegame::describeDifferences(before, after), "");
    // The texts part at the fourth character, which is byte 3 counted from 0, and the added "!"
    // makes 7 bytes out of 6.
    after["b.txt"] = "abcXef!";
    after.erase("gone.txt");
    after["new/"] = "";
    std::string text = samplegame::describeDifferences(before, after);
    // The untouched entries a.txt and sub/ must not appear in the text.
    EXPECT_EQ(text,
              "changed: b.txt (6 -> 7 bytes, first difference at byte 3)\n"
              "gone:    gone.txt\n"
              "added:   new/\n");
}

TEST(SampleGame, SnapshotListsFilesAndEmptyFolders) {
    TemporaryFolder folder;
    fs::create_directories(folder.file("database/bak"));
    // The length of 5 is needed: without it the string would end at the zero byte and hold only
    // "a". The snapshot must keep that byte and the CR LF unchanged.
    testsupport::writeFile(folder.file("database/x.sav"), std::string("a\0b\r\n", 5));
    auto snapshot = samplegame::snapshotFolder(folder.path());
    // Folders have a trailing slash and empty content, and database/ is listed although it has
    // entries of its own.
    std::map<std::string, std::string> expected = {
        {"database/", ""}, {"database/bak/", ""}, {"database/x.sav", std::string("a\0b\r\n", 5)}};
    EXPECT_EQ(snapshot, expected);
}

}  // namespace

namespace {

TEST(SampleGame, AFolderThatCannotBeMadeIsNamedInTheError) {
    TemporaryFolder folder;
    testsupport::writeFile(folder.file("plain-file"), "x");
    try {
        // A regular file stands where a parent folder is needed, so the game folder cannot be
        // created.
        samplegame::generateGameFolder(folder.file("plain-file/game"), samplegame::Options{});
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("plain-file"), std::string::npos) << error.what();
    }
}

}  // namespace
