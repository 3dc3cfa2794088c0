// The real retirement tool on country files spoilt the way a player's folder may be. Bytes it
// does not understand pass through untouched but for their line ends; anything in its way ends
// the run with a clear message, and no byte is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "hard_input_game.h"
#include "samplegame/sample_game.h"

namespace hardinputs {
namespace {

// The unspoilt game after a clean run of the tool.
const Snapshot& cleanlyRewritten() {
    static const Snapshot snapshot = afterCleanRun(&HardInputGame::korvel);
    return snapshot;
}

struct ContentCase {
    const char* name;
    std::function<void(const HardInputGame&)> spoil;
};
void PrintTo(const ContentCase& c, std::ostream* out) {
    *out << c.name;
}

// Each spoils every section opening and every number line, so nothing is the tool's to change.
const ContentCase kContentCases[] = {
    {"random binary in every country file",
     [](const HardInputGame& game) {
         unsigned seed = 300;
         for (const std::string& file : game.countryFiles()) {
             game.write(file, randomBytes(seed, 500 + seed));
             ++seed;
         }
     }},
    {"CR-only line ends",
     [](const HardInputGame& game) {
         for (const std::string& file : game.countryFiles()) {
             game.write(file, replaced(game.read(file), "\r\n", "\r"));
         }
     }},
    {"NUL and 0x1A at every line end",
     [](const HardInputGame& game) {
         for (const std::string& file : game.countryFiles()) {
             game.write(file, replaced(game.read(file), "\r\n", std::string("\0\x1a\r\n", 4)));
         }
     }},
    {"empty country files",
     [](const HardInputGame& game) {
         for (const std::string& file : game.countryFiles()) {
             game.write(file, "");
         }
     }},
    {"a single line of 100 MB",
     [](const HardInputGame& game) { game.makeOneHugeLine("database/country34.sav"); }},
};

class KorvelContent : public ::testing::TestWithParam<ContentCase> {};

// A spoilt file keeps every line; the tool writes a file's first line even when there is none.
// Files left unspoilt are rewritten as in a clean run.
TEST_P(KorvelContent, LeavesEveryLineAsItWas) {
    const HardInputGame game;
    GetParam().spoil(game);
    Snapshot expected = game.snapshot();
    for (auto& [relative, content] : expected) {
        if (content == pristine().at(relative)) {
            content = cleanlyRewritten().at(relative);
        } else if (relative.rfind("database/country", 0) == 0) {
            content = content.empty() ? "\r\n" : withCrLf(content);
        }
    }

    expectClearResult(game.korvel(), 0, {});
    EXPECT_EQ(samplegame::describeDifferences(expected, game.snapshot()), "");
}

INSTANTIATE_TEST_SUITE_P(HardInputs, KorvelContent, ::testing::ValuesIn(kContentCases),
                         [](const auto& test) { return testName(test.param.name); });

// Line ends other than CR LF do not change what the tool does to the lines.
TEST(KorvelLineEnds, LfAndMixedLineEndsAreRewrittenLikeCrLf) {
    const HardInputGame game;
    bool mixed = false;
    for (const std::string& file : game.countryFiles()) {
        const std::string text = game.read(file);
        game.write(file, mixed ? replaced(text, "0\r\n", "0\n") : replaced(text, "\r\n", "\n"));
        mixed = !mixed;
    }
    expectClearResult(game.korvel(), 0, {});
    EXPECT_EQ(samplegame::describeDifferences(cleanlyRewritten(), game.snapshot()), "");
}

struct ObstacleCase {
    const char* name;
    std::function<void(const HardInputGame&)> spoil;
    std::function<void(const HardInputGame&)> mend;  // what the player does about the message
    int exitCode;
    std::vector<std::string> mentions;  // on standard error
};
void PrintTo(const ObstacleCase& c, std::ostream* out) {
    *out << c.name;
}

const ObstacleCase kObstacleCases[] = {
    {"read-only country file",
     [](const HardInputGame& game) { game.makeReadOnly("database/country5.sav"); },
     [](const HardInputGame& game) {
         std::filesystem::permissions(game.path("database/country5.sav"),
                                      std::filesystem::perms::owner_write,
                                      std::filesystem::perm_options::add);
     },
     1,
     {"country5.sav", "read-only attribute"}},
    {"folder named like a country file",
     [](const HardInputGame& game) {
         std::filesystem::create_directory(game.path("database/Country207.sav"));
     },
     [](const HardInputGame& game) {
         std::filesystem::remove(game.path("database/Country207.sav"));
     },
     1,
     {"Country207.sav"}},
    {"no country file at all",
     [](const HardInputGame& game) {
         for (const std::string& file : game.countryFiles()) {
             std::filesystem::remove(game.path(file));
         }
     },
     nullptr,
     0,
     {}},
};

class KorvelObstacle : public ::testing::TestWithParam<ObstacleCase> {};

// All or nothing: a run that meets an obstacle changes no file, and once the player has removed
// it, one more run gives exactly what one clean run gives.
TEST_P(KorvelObstacle, ChangesNothingAndTheNextRunIsAsOneCleanRun) {
    const HardInputGame game;
    GetParam().spoil(game);
    const Snapshot before = game.snapshot();

    expectClearResult(game.korvel(), GetParam().exitCode, GetParam().mentions);
    const Snapshot after = game.snapshot();
    if (GetParam().exitCode == 0) {
        // Whatever was there is rewritten as in a clean run; nothing else changed.
        for (const auto& [relative, content] : after) {
            const auto clean = cleanlyRewritten().find(relative);
            const std::string& expected =
                clean != cleanlyRewritten().end() ? clean->second : before.at(relative);
            EXPECT_EQ(content, expected) << relative;
        }
        EXPECT_EQ(after.size(), before.size());
        return;
    }
    EXPECT_EQ(samplegame::describeDifferences(before, after), "");

    GetParam().mend(game);
    expectClearResult(game.korvel(), 0, {});
    EXPECT_EQ(samplegame::describeDifferences(cleanlyRewritten(), game.snapshot()), "");
}

INSTANTIATE_TEST_SUITE_P(HardInputs, KorvelObstacle, ::testing::ValuesIn(kObstacleCases),
                         [](const auto& test) { return testName(test.param.name); });

}  // namespace
}  // namespace hardinputs
