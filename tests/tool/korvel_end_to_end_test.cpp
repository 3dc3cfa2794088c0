#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "testing/child_process.h"
#include "tests/support/country_text.h"
#include "tests/support/flat_text.h"
#include "tests/support/in_temporary_folder.h"
#include "tests/support/path_failing_file_system.h"
#include "tests/support/recording_console.h"
#include "tool/run_korvel.h"

namespace {

using namespace country_text;

using testsupport::RecordingConsole;

// The fixed banner lines; lines 4 and 5 are the credit lines, any text in the same frame.
const char* const kBannerLines[] = {
    "#################################################",
    "#        korvel - Brume                         #",
    "#                                               #",
    nullptr,
    nullptr,
    "#            Version 1.0 (05.02.06)             #",
    "#################################################",
};

// Checks the banner and the three empty lines, and returns what follows them.
std::string afterBanner(const std::string& output) {
    std::size_t position = 0;
    for (const char* expected : kBannerLines) {
        const std::size_t end = output.find("\r\n", position);
        if (end == std::string::npos) {
            ADD_FAILURE() << "banner cut short: " << output;
            return {};
        }
        const std::string line = output.substr(position, end - position);
        if (expected != nullptr) {
            EXPECT_EQ(line, expected);
        } else {
            EXPECT_EQ(line.size(), 49u) << line;
            EXPECT_TRUE(line.front() == '#' && line.back() == '#') << line;
        }
        position = end + 2;
    }
    EXPECT_EQ(output.substr(position, 6), "\r\n\r\n\r\n");
    // The check above does not stop the test, and substr() throws for a start past the end, so the
    // start is limited for an output that is too short.
    return output.substr(std::min(output.size(), position + 6));
}

class Korvel : public testsupport::InTemporaryFolder {
  protected:
    void SetUp() override {
        testsupport::InTemporaryFolder::SetUp();
        std::filesystem::create_directory("game");
        writeFile("empty-input", "");
    }

    platform::ChildResult run(const std::vector<std::string>& arguments) {
        // The input is the empty file, so the wait at the prompt ends at once instead of hanging
        // the test.
        return platform::runProgramCapturing(
            platform::realPlatform().processes.ownExecutableFolder() + "korvel.exe", arguments,
            (folder_.path() / "game").string(), (folder_.path() / "empty-input").string());
    }

    // The .sav names in the game folder, in the platform's listing order.
    std::vector<std::string> listedNames() {
        // The files are written in lower case and still expected here, so the pattern has to match
        // without regard to case. Without a listing the result is empty.
        auto listing = platform::realPlatform().files.listDirectory(
            (folder_.path() / "game").string() + "/Country*.sav");
        std::vector<std::string> names;
        std::string name;
        while (listing && listing->next(name)) {
            names.push_back(name);
        }
        return names;
    }
};

// A country file with 12 retiring players of country 34 (and a club with the swap pair), and
// one whose retiring players all come from other countries.
Lines country34(const std::string& retirement) {
    // These three lines come before the club, which is why the tests find its fields at 3 + 109 =
    // 112 and 3 + 111 = 114.
    Lines lines = {"%INDEX%COMPETITION", "{ 34, 1 }", "%INDEXEND%COMPETITION"};
    lines = join({lines, club(1, {{109, "34"}, {111, "41"}})});
    for (int i = 0; i < 12; ++i) {
        lines = join(
            {lines, player({{1, "Player" + std::to_string(i)}, {7, "34"}, {108, retirement}})});
    }
    // This player also has 3 in field 108, but 41 in field 7. It has to stay as it is, so the
    // count shown is 12 and not 13.
    return join({lines, player({{7, "41"}, {108, "3"}})});
}

Lines country12() {
    return join({club(1, {{109, "34"}, {111, "41"}}), player({{7, "12"}, {108, "3"}}),
                 player({{7, "41"}, {108, "3"}})});
}

TEST_F(Korvel, RewritesTheFolderWithOneLinePerFile) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-run"}, std::vector<std::string>{}}) {
        SCOPED_TRACE(arguments.empty() ? "waiting on an empty input" : "-run");
        // Written anew in each round, as the first run has rewritten it. It starts with bare LF,
        // while the expected text has the default line ends, so the run has to convert them.
        writeFile("game/country34.sav", text(country34("3"), "\n"));
        writeFile("game/country12.sav", text(country12()));

        const platform::ChildResult result = run(arguments);
        ASSERT_TRUE(result.started);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.standardError, "");

        std::string expected;
        for (const std::string& name : listedNames()) {
            const int count = name == "country34.sav" ? 12 : 0;
            // The CR goes back to the start of the line, and the spaces cover what was there:
            // "country12.sav ..." has 17 characters, "country12.sav: 0" and five spaces have 21.
            expected += name + " ...\r" + name + ": " + std::to_string(count) + "     \r\n";
        }
        EXPECT_EQ(afterBanner(result.standardOutput), expected + "press enter to quit");

        Lines rewritten34 = country34("2");
        rewritten34[3 + 109] = "41";
        rewritten34[3 + 111] = "34";
        EXPECT_EQ(readFile("game/country34.sav"), text(rewritten34));
        EXPECT_EQ(readFile("game/country12.sav"), text(country12()));
        EXPECT_EQ(listedNames().size(), 2u);
    }
}

TEST_F(Korvel, FolderWithoutCountryFilesShowsBannerAndPromptOnly) {
    // "countries.sav" has an 'i' where Country*.sav has a 'y', so it must neither be listed nor
    // get its bare LF converted.
    writeFile("game/countries.sav", "x\n");
    const platform::ChildResult result = run({"-run"});
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(afterBanner(result.standardOutput), "press enter to quit");
    EXPECT_EQ(readFile("game/countries.sav"), "x\n");
}

// Another program (the uninstaller, another korvel) holds the lock of the country files.
TEST_F(Korvel, ARunWhileAnotherHoldsTheCountryFilesLockIsRefusedAndChangesNothing) {
    writeFile("game/country34.sav", text(country34("3"), "\n"));
    // Stays in scope until the test ends, so that the lock is held while the child runs.
    const platform::LockAttempt heldByAnother = platform::realPlatform().files.lockExclusively(
        (folder_.path() / "game" / "country_files.lock").string());
    ASSERT_NE(heldByAnother.lock, nullptr);

    const platform::ChildResult result = run({"-run"});
    ASSERT_TRUE(result.started) << result.standardError;
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(afterBanner(result.standardOutput), "press enter to quit");
    EXPECT_NE(result.standardError.find("Nothing was changed"), std::string::npos)
        << result.standardError;
    EXPECT_EQ(readFile("game/country34.sav"), text(country34("3"), "\n"));
}

// Cut off part-way through replacing the files (a failing deletion here, as when the power goes):
// the next start finishes the replacement, says so, and rewrites nothing a second time.
TEST_F(Korvel, AnInterruptedReplacementIsFinishedByTheNextStart) {
    for (const char* name : {"country34.sav", "country41.sav", "country12.sav"}) {
        writeFile(std::string("game/") + name,
                  text(name == std::string("country12.sav") ? country12() : country34("3")));
    }
    const std::vector<std::string> order = listedNames();
    ASSERT_EQ(order.size(), 3u);
    // Exchanged twice, the pair would read 34 and 41 again, so comparing with this text also shows
    // that the second start did not rewrite the files.
    Lines rewritten34 = country34("2");
    rewritten34[3 + 109] = "41";
    rewritten34[3 + 111] = "34";

    {
        // In-process, so that one call can fail: the folder is this test's game folder.
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path() / "game");
        testsupport::PathFailingFileSystem files(platform::realPlatform().files);
        // The fault is on the second of three names, so there is a file on either side of the
        // break whatever order the listing gives.
        files.fail(order[1], testsupport::PathFault::deletion, 0, "injected delete failure");
        RecordingConsole console;
        platform::Platform system{files, platform::realPlatform().processes, console};
        EXPECT_EQ(korvel::RunKorvel(system, {"-run"}), 1);
        // Goes back before the ASSERT below can leave the test; otherwise later tests would start
        // in a folder that is about to be deleted.
        std::filesystem::current_path(previous);
        EXPECT_NE(console.errors.find("finishes the replacement"), std::string::npos)
            << console.errors;
        ASSERT_TRUE(exists("game/country_sweep.run"));
    }

    const platform::ChildResult result = run({"-run"});
    ASSERT_TRUE(result.started);
    // 4 sets a finished replacement apart from a normal run (0), an error (1) and a refusal
    // because of the lock (3).
    EXPECT_EQ(result.exitCode, 4) << result.standardError;
    const std::string shown = afterBanner(result.standardOutput);
    EXPECT_NE(shown.find("interrupted"), std::string::npos) << shown;
    EXPECT_NE(shown.find("once per folder"), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 19), "press enter to quit");
    EXPECT_EQ(readFile("game/country34.sav"), text(rewritten34));
    EXPECT_EQ(readFile("game/country41.sav"), text(rewritten34));
    EXPECT_EQ(readFile("game/country12.sav"), text(country12()));
    // Counts all entries, as the record and the lock would not show up in listedNames(): their
    // names do not end in .sav.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path() / "game"),
                            std::filesystem::directory_iterator()),
              3)
        << "a copy, the record or the lock was left behind";
}

// The folder's name is that of a country file: the advice is about the folder, and the window
// waits (here its input ends at once) with the prompt under the message.
TEST_F(Korvel, IOErrorEndsWithItsDescriptionAndExitCode1) {
    std::filesystem::create_directory("game/countryX.sav");
    const platform::ChildResult result = run({});
    ASSERT_TRUE(result.started) << result.standardError;
    EXPECT_EQ(result.exitCode, 1);
    // Refused before any file is begun: no start text stands above the prompt.
    EXPECT_EQ(afterBanner(result.standardOutput), "press enter to quit");
    EXPECT_NE(result.standardError.find("countryX.sav"), std::string::npos) << result.standardError;
    EXPECT_NE(test_support::flat(result.standardError).find("Rename the folder named above"),
              std::string::npos)
        << result.standardError;
}

}  // namespace
