// The real installer on game folders spoilt the way a player's folder may be: odd bytes in the
// text files, odd line ends, empty files, a huge line, folders where files belong, files that
// are missing or read-only, backups left by a run that did not finish. Every run must end with
// a clear result, and leave the folder either as it was or as a clean install leaves it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "exitstatus/exit_status.h"
#include "hard_input_game.h"
#include "samplegame/sample_game.h"

namespace hardinputs {
namespace {

// Lines ended in every way the line reader meets: LF alone, CR LF, a lone CR, none at the end.
std::string mixedLineEnds(const std::string& text) {
    static const char* const kEnds[] = {"\n", "\r\n", "\r"};
    std::string mixed;
    std::size_t line = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            mixed.append(text, start, std::string::npos);
            break;
        }
        mixed.append(text, start, end - start);
        mixed += kEnds[line++ % 3];
        start = end + 2;
    }
    while (!mixed.empty() && (mixed.back() == '\n' || mixed.back() == '\r')) {
        mixed.pop_back();
    }
    return mixed;
}

// A content the programs must carry through untouched but for its line ends.
struct ContentCase {
    const char* name;
    std::function<void(const HardInputGame&)> spoil;
};

const ContentCase kContentCases[] = {
    {"random binary in every text file",
     [](const HardInputGame& game) {
         unsigned seed = 1;
         for (const std::string& file : game.textFiles()) {
             game.write(file, randomBytes(seed, 1000 + 37 * seed));
             ++seed;
         }
     }},
    {"CR-only and mixed line ends, NUL and 0x1A",
     [](const HardInputGame& game) {
         const auto edit = [&](const std::string& file, auto change) {
             game.write(file, change(game.read(file)));
         };
         edit("database/country34.sav",
              [](const std::string& text) { return replaced(text, "\r\n", "\r"); });
         edit("database/country41.sav", mixedLineEnds);
         edit("database/countries.sav", mixedLineEnds);
         edit("script/Results.txt",
              [](const std::string& text) { return replaced(text, "\r\n", "\n"); });
         edit("database/country7.sav", [](const std::string& text) {
             return replaced(text, "\r\n", std::string("\0\x1a\r\n", 4));
         });
     }},
    {"empty files",
     [](const HardInputGame& game) {
         for (const std::string& file : game.textFiles()) {
             game.write(file, "");
         }
         for (const char* archive : {"art_01.big", "art_02.big", "art_03.big"}) {
             game.write(archive, "");
         }
     }},
    {"a single line of 100 MB",
     [](const HardInputGame& game) { game.makeOneHugeLine("database/country34.sav"); }},
};

void PrintTo(const ContentCase& c, std::ostream* out) {
    *out << c.name;
}

class InstallerContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(InstallerContent, InstallAndUninstallGiveEveryLineBack) {
    const HardInputGame game;
    GetParam().spoil(game);
    const Snapshot before = game.snapshot();

    // A country list without both entries is copied as it is, with a warning.
    const platform::ChildResult install = game.install();
    ASSERT_TRUE(install.exitCode == exitstatus::kCompleted ||
                install.exitCode == exitstatus::kCompletedWithWarnings)
        << install.exitCode << ": " << install.standardError;
    EXPECT_EQ(install.standardError.find("error"), std::string::npos) << install.standardError;
    const platform::ChildResult uninstall = game.uninstall();
    EXPECT_EQ(uninstall.exitCode, install.exitCode) << uninstall.standardError;

    EXPECT_EQ(samplegame::describeDifferences(withTextLinesEndedByCrLf(before), game.snapshot()),
              "");
}

INSTANTIATE_TEST_SUITE_P(HardInputs, InstallerContent, ::testing::ValuesIn(kContentCases),
                         [](const auto& test) { return testName(test.param.name); });

// Something in the folder stands in the way, or is missing.
struct ObstacleCase {
    const char* name;
    std::function<void(const HardInputGame&)> spoil;
    int exitCode;  // failed and undone or refused: the folder as it was; else installed
    std::vector<std::string> mentions;  // on standard error
    const char* missingFile = nullptr;  // skipped by design, so absent after the install too
};

// A folder where a game file belongs must go: no other advice helps.
constexpr char kFolderAdvice[] = "Rename the folder named above";

const ObstacleCase kObstacleCases[] = {
    {"folder named like an archive",
     [](const HardInputGame& game) { game.makeFolderInsteadOfFile("art_02.big"); },
     exitstatus::kFailed,
     {"art_02.big", "folder", kFolderAdvice}},
    {"folder named like the country list",
     [](const HardInputGame& game) { game.makeFolderInsteadOfFile("database/countries.sav"); },
     exitstatus::kFailed,
     {"database\\countries.sav", "folder", kFolderAdvice}},
    {"folder named like the results script",
     [](const HardInputGame& game) { game.makeFolderInsteadOfFile("script/Results.txt"); },
     exitstatus::kFailed,
     {"script\\Results.txt", "folder", kFolderAdvice}},
    {"folder named like a country file",
     [](const HardInputGame& game) { game.makeFolderInsteadOfFile("database/country12.sav"); },
     exitstatus::kFailed,
     {"database\\country12.sav", "folder", kFolderAdvice}},
    {"folder named like an exchanged country file",
     [](const HardInputGame& game) { game.makeFolderInsteadOfFile("database/country41.sav"); },
     exitstatus::kFailed,
     {"database\\country41.sav", "folder", kFolderAdvice}},
    {"missing archive",
     [](const HardInputGame& game) { std::remove(game.path("art_03.big").c_str()); },
     exitstatus::kFailed,
     {"art_03.big", "as it was before this run"}},
    {"missing database folder",
     [](const HardInputGame& game) { std::filesystem::remove_all(game.path("database")); },
     exitstatus::kFailed,
     {"database\\countries.sav"}},
    {"missing country file",
     [](const HardInputGame& game) { std::remove(game.path("database/country100.sav").c_str()); },
     exitstatus::kCompletedWithWarnings,
     {"database\\country100.sav"},
     "database/country100.sav"},
    {"read-only country file",
     [](const HardInputGame& game) { game.makeReadOnly("database/country34.sav"); },
     exitstatus::kCompleted,
     {}},
    {"read-only archive",
     [](const HardInputGame& game) { game.makeReadOnly("art_02.big"); },
     exitstatus::kCompleted,
     {}},
    {"archive backup left by an unfinished run",
     [](const HardInputGame& game) { game.write("art_02.bak", "left by a run that was cut off"); },
     exitstatus::kRefused,
     {"art_02.bak", "earlier run"}},
    {"country file backup left by an unfinished run",
     [](const HardInputGame& game) {
         std::filesystem::create_directory(game.path("database/bak"));
         game.write("database/bak/country34.sav", "left by a run that was cut off");
     },
     exitstatus::kRefused,
     {"database\\bak\\country34.sav", "earlier run"}},
    {"results script backup left by an unfinished run",
     [](const HardInputGame& game) { game.write("script/Results.bak", "left by a cut-off run"); },
     exitstatus::kRefused,
     {"script\\Results.bak", "earlier run"}},
};

void PrintTo(const ObstacleCase& c, std::ostream* out) {
    *out << c.name;
}

class InstallerObstacle : public ::testing::TestWithParam<ObstacleCase> {};

TEST_P(InstallerObstacle, EndsClearlyAndLeavesTheFolderWhole) {
    const ObstacleCase& c = GetParam();
    const HardInputGame game;
    c.spoil(game);
    const Snapshot before = game.snapshot();

    const platform::ChildResult install = game.install();
    expectClearResult(install, c.exitCode, c.mentions);
    const Snapshot after = game.snapshot();
    expectNothingLost(before, installedForms(), after);
    if (c.exitCode == exitstatus::kFailed || c.exitCode == exitstatus::kRefused) {
        EXPECT_EQ(samplegame::describeDifferences(before, after), "");
    } else {
        Snapshot expected = cleanlyInstalled();
        if (c.missingFile != nullptr) {
            expected.erase(c.missingFile);
        }
        EXPECT_EQ(samplegame::describeDifferences(expected, after), "");
    }
}

INSTANTIATE_TEST_SUITE_P(HardInputs, InstallerObstacle, ::testing::ValuesIn(kObstacleCases),
                         [](const auto& test) { return testName(test.param.name); });

bool isReadOnly(const std::string& path) {
    return (std::filesystem::status(path).permissions() & std::filesystem::perms::owner_write) ==
           std::filesystem::perms::none;
}

// A folder copied from a CD has the read-only attribute on every file. What the player had
// stays: after an install and an uninstall each such file still has it, the others have not, and
// a complete run shows no complaint of the command interpreter about a read-only backup.
TEST(ReadOnlyGameFiles, KeepTheAttributeThroughInstallAndUninstall) {
    const HardInputGame game;
    // Renamed, moved by the interpreter, exchanged, swept: every way a file is set aside.
    const std::vector<std::string> readOnly = {"art_01.big",
                                               "database/countries.sav",
                                               "database/country34.sav",
                                               "database/country41.sav",
                                               "database/country77.sav",
                                               "script/Results.txt"};
    for (const std::string& file : readOnly) {
        game.makeReadOnly(file);
    }
    const Snapshot before = game.snapshot();
    const auto expectAttributesKept = [&](const char* after) {
        for (const std::string& file : readOnly) {
            EXPECT_TRUE(isReadOnly(game.path(file))) << file << " after the " << after;
        }
        EXPECT_FALSE(isReadOnly(game.path("database/country5.sav"))) << "after the " << after;
    };
    const auto expectNoComplaint = [](const platform::ChildResult& run) {
        const std::string shown = run.standardOutput + run.standardError;
        EXPECT_EQ(shown.find("Access is denied"), std::string::npos) << shown;
    };

    const platform::ChildResult install = game.install();
    expectClearResult(install, exitstatus::kCompleted, {});
    expectNoComplaint(install);
    // The bytes of a read-only file's install are the obstacle cases' business.
    expectAttributesKept("install");

    const platform::ChildResult uninstall = game.uninstall();
    expectClearResult(uninstall, exitstatus::kCompleted, {});
    expectNoComplaint(uninstall);
    EXPECT_EQ(samplegame::describeDifferences(before, game.snapshot()), "");
    expectAttributesKept("uninstall");
}

}  // namespace
}  // namespace hardinputs
