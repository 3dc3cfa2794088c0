#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "samplegame/sample_game.h"
#include "tests/support/file_contents.h"
#include "tests/support/no_byte_lost.h"
#include "tests/support/program_runs.h"
#include "tests/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(TestSupport, TemporaryFolderIsFreshAndGoesAwayWithReadOnlyFiles) {
    std::string path;
    {
        testsupport::TemporaryFolder folder;
        testsupport::TemporaryFolder other;
        path = folder.path();
        EXPECT_NE(path, other.path());
        EXPECT_TRUE(fs::is_empty(path));
        fs::create_directories(folder.file("database/bak"));
        testsupport::writeFile(folder.file("database/bak/locked.sav"), "x");
        fs::permissions(folder.file("database/bak/locked.sav"), fs::perms::owner_read);
    }
    if (std::getenv("PELLOX_KEEP_TEST_FOLDERS") == nullptr) {
        EXPECT_FALSE(fs::exists(path));
    }
}

// The generated folder's editor is the stand-in, and it runs where the installer will run it.
TEST(TestSupport, RunsTheEditorStandInInsideAGameFolder) {
    testsupport::TemporaryFolder folder;
    samplegame::Options options;
    options.artArchiveBytes = 0;
    options.clubsPerCountry = 1;
    options.playersPerClub = 1;
    samplegame::generateGameFolder(folder.path(), options);
    platform::ChildResult run = testsupport::runIn(folder.path(), "editor.exe", {"-master"});
    ASSERT_TRUE(run.started) << run.standardError;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardOutput, "editor started with -master\r\n");
    EXPECT_EQ(run.standardError, "");
}

TEST(TestSupport, CopiesAProgramAndRunsItFromTheFolder) {
    testsupport::TemporaryFolder folder;
    std::string copy = testsupport::copyProgramInto(folder.path(), samplegame::kEditorStubFileName);
    EXPECT_EQ(testsupport::readFile(copy),
              testsupport::readFile(testsupport::programPath(samplegame::kEditorStubFileName)));
    testsupport::copyProgramInto(folder.path(), samplegame::kEditorStubFileName);  // again
    platform::ChildResult run =
        testsupport::runIn(folder.path(), samplegame::kEditorStubFileName, {"a", "b c"});
    ASSERT_TRUE(run.started) << run.standardError;
    EXPECT_EQ(run.standardOutput, "editor started with a b c\r\n");
    EXPECT_THROW(testsupport::copyProgramInto(folder.path(), "no-such-program.exe"),
                 std::runtime_error);
}

// Also over a folder generated before: every file is written anew, the editor included.
TEST(TestSupport, AGivenEditorProgramIsCopiedInstead) {
    testsupport::TemporaryFolder folder;
    testsupport::TemporaryFolder game;
    testsupport::writeFile(folder.file("my_editor"), "not really a program");
    samplegame::Options options;
    options.artArchiveBytes = 0;
    options.clubsPerCountry = 1;
    options.playersPerClub = 1;
    samplegame::generateGameFolder(game.path(), options);
    options.editorProgram = folder.file("my_editor");
    samplegame::generateGameFolder(game.path(), options);
    EXPECT_EQ(testsupport::readFile(game.file("editor.exe")), "not really a program");
    options.editorProgram = folder.file("missing");
    EXPECT_THROW(samplegame::generateGameFolder(game.path(), options), std::runtime_error);
}

// No byte lost: a file's bytes count as kept only under its own path, as they were or in a
// known form there, or where a complete run moves them; bytes found under another path do not.
TEST(TestSupport, NoByteLostMatchesEachPathAndItsKnownForms) {
    const testsupport::Snapshot before = {{"a.sav", "AAAA"},
                                          {"b.sav", "BBB"},
                                          {"badge.tga", "patch"},
                                          {"badge.tga.sav", "game"},
                                          {"tool.exe", "TT"}};
    // A complete run rewrites a.sav, puts the game's badge back and removes the tool.
    const testsupport::Snapshot complete = {
        {"a.sav", "aaaa"}, {"b.sav", "BBB"}, {"badge.tga", "game"}};
    const struct {
        const char* what;
        testsupport::Snapshot after;
        std::size_t lost;
    } cases[] = {
        {"as before", before, 0},
        {"complete", complete, 0},
        {"a.sav's bytes under b.sav's name",
         {{"b.sav", "AAAA"}, {"badge.tga", "patch"}, {"badge.tga.sav", "game"}},
         7},
        {"the saved badge gone, not put back", {{"a.sav", "aaaa"}, {"b.sav", "BBB"}}, 9},
        {"the saved badge as a copy elsewhere",
         {{"a.sav", "aaaa"}, {"b.sav", "BBB"}, {"other.tga", "game"}},
         9},
        {"a.sav changed into no known form",
         {{"a.sav", "zzzz"}, {"b.sav", "BBB"}, {"badge.tga", "game"}},
         4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(testsupport::bytesLost(before, {complete}, c.after), c.lost) << c.what;
    }
    // A file the complete run removes stays removed on purpose when a passing form still holds it.
    EXPECT_EQ(testsupport::bytesLost(before, {complete, before}, complete), 0u);
}

}  // namespace
