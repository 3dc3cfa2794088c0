// The clean-up of a complete run deletes its backups with the interpreter's command lines, and
// whatever those leave (a read-only backup) directly; a backup folder that was there before the
// run keeps what the player had in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "installer/run_plan.h"
#include "installer/steps.h"
#include "installer_test_platform.h"

namespace {

using installer_test::TestPlatform;
using testsupport::CurrentTemporaryFolder;
using Lines = std::vector<std::string>;

// Expected after the database\bak commands whoever owns that folder; the tests compare whole
// command lists, so the order counts too.
const Lines kOtherDeletions = {"del art_01.bak", "del art_02.bak", "del art_03.bak",
                               "del script\\Results.bak"};

// A game folder just before the clean-up: two backups in database\bak and the backups beside
// the art archives and the results script.
void arrangeBackups(CurrentTemporaryFolder& game) {
    game.write("database/bak/countries.sav", "list");
    game.write("database/bak/country7.sav", "country 7");
    for (const char* file : {"art_01.bak", "art_02.bak", "art_03.bak", "script/Results.bak"}) {
        game.write(file, "old");
    }
}

// Both tests of the command lines start from a finished run and differ only in this flag: true
// lets the clean-up empty and remove the whole folder, false makes it delete its own backups by
// name.
installer::RecordedRun completeRun(bool backupFolderIsOurs) {
    installer::RecordedRun run;
    run.backupFolderIsOurs = backupFolderIsOurs;
    run.backups = installer::plannedBackups();
    run.planWritten = true;
    run.workComplete = true;
    return run;
}

// Mirrors the files arrangeBackups() writes; a backup added there has to be added here, or its
// deletion goes unchecked.
void expectEveryBackupGone(const CurrentTemporaryFolder& game) {
    for (const char* file : {"art_01.bak", "art_02.bak", "art_03.bak", "script/Results.bak",
                             "database/bak/countries.sav", "database/bak/country7.sav"}) {
        EXPECT_FALSE(game.exists(file)) << file;
    }
}

TEST(CleanUpBackups, TheRunsOwnFolderGoesWithEverythingInIt) {
    CurrentTemporaryFolder game;
    TestPlatform test;
    installer::InstallerContext context(test.platform);
    arrangeBackups(game);

    // False comes back from a clean-up that removed every backup, so the result is no success
    // flag.
    EXPECT_FALSE(installer::cleanUpBackups(context, completeRun(true)));

    // The files have to go first, because rmdir without /S removes only an empty folder. /Q keeps
    // del from asking about *.*, and /F makes it take read-only files.
    Lines expected = {"del database\\bak\\*.* /Q /F", "rmdir database\\bak\\"};
    expected.insert(expected.end(), kOtherDeletions.begin(), kOtherDeletions.end());
    EXPECT_EQ(test.processes.commands, expected);
    EXPECT_FALSE(game.exists("database/bak"));
    expectEveryBackupGone(game);
    EXPECT_EQ(test.console.errors, "");
}

TEST(CleanUpBackups, AReadOnlyBackupGoesToo) {
    CurrentTemporaryFolder game;
    TestPlatform test;
    installer::InstallerContext context(test.platform);
    arrangeBackups(game);
    // The command for art_02.bak carries no /F, and del leaves a read-only file without it, so
    // this backup can go only by the direct deletion.
    std::filesystem::permissions(game.path() / "art_02.bak", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);

    EXPECT_FALSE(installer::cleanUpBackups(context, completeRun(true)));
    expectEveryBackupGone(game);
}

// The run is complete either way: a game file that cannot take its attribute back is a warning,
// named, not silence and not an undo.
TEST(CleanUpBackups, AnAttributeThatCannotBeGivenBackIsAWarning) {
    CurrentTemporaryFolder game;
    TestPlatform test;
    installer::InstallerContext context(test.platform);
    arrangeBackups(game);
    for (const char* file : {"art_01.big", "art_02.big"}) {
        game.write(file, "written anew");
    }
    for (const char* file : {"art_01.bak", "art_02.bak"}) {
        std::filesystem::permissions(game.path() / file, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    }
    test.files.fail("art_02.big", testsupport::PathFault::makeReadOnly);

    EXPECT_FALSE(installer::cleanUpBackups(context, completeRun(true)));

    expectEveryBackupGone(game);
    EXPECT_TRUE(test.files.isReadOnly("art_01.big"));
    EXPECT_FALSE(test.files.isReadOnly("art_02.big"));
    EXPECT_EQ(game.read("art_02.big"), "written anew");
    EXPECT_TRUE(context.warned);
    EXPECT_EQ(test.console.errors,
              "\r\nwarning: art_02.big: its read-only attribute could not be given back (the "
              "file itself is complete; set the attribute again in its Properties in Windows "
              "Explorer): Access is denied.\r\n");
}

TEST(CleanUpBackups, AFolderThatWasThereBeforeKeepsThePlayersFiles) {
    CurrentTemporaryFolder game;
    TestPlatform test;
    installer::InstallerContext context(test.platform);
    game.write("database/bak/mine.txt", "the player's");
    arrangeBackups(game);

    EXPECT_FALSE(installer::cleanUpBackups(context, completeRun(false)));

    // No wildcard and no rmdir here: either would put mine.txt or its folder at risk. Only the two
    // backups the run made in the folder are named.
    Lines expected = {"del database\\bak\\countries.sav", "del database\\bak\\country7.sav"};
    expected.insert(expected.end(), kOtherDeletions.begin(), kOtherDeletions.end());
    EXPECT_EQ(test.processes.commands, expected);
    EXPECT_EQ(game.read("database/bak/mine.txt"), "the player's");
    expectEveryBackupGone(game);
}

}  // namespace
