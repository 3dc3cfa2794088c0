// The clean-up deletes the run's backups, and only those whose live file was written whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/steps.h"
#include "installer_test_platform.h"

namespace {

using installer_test::TempGameFolder;
using installer_test::TestPlatform;
using Lines = std::vector<std::string>;

const Lines kOtherDeletions = {"del art_01.bak", "del art_02.bak", "del art_03.bak",
                               "del script\\Results.bak"};

// A game folder just before the clean-up: the run's two backups in database\bak and the
// backups beside the art archives and the results script.
void arrangeBackups(TempGameFolder& game, installer::InstallerContext& context,
                    bool secondComplete) {
    game.write("database/bak/countries.sav", "list");
    game.write("database/bak/country7.sav", "country 7");
    for (const char* file : {"art_01.bak", "art_02.bak", "art_03.bak", "script/Results.bak"}) {
        game.write(file, "old");
    }
    context.markComplete(context.recordBackup("database\\bak\\countries.sav"));
    const std::size_t second = context.recordBackup("database\\bak\\country7.sav");
    if (secondComplete) {
        context.markComplete(second);
    }
}

void expectOtherBackupsGone(const TempGameFolder& game) {
    for (const char* file : {"art_01.bak", "art_02.bak", "art_03.bak", "script/Results.bak"}) {
        EXPECT_FALSE(game.exists(file)) << file;
    }
}

TEST(CleanUpBackups, EverythingSpareInTheRunsOwnFolder) {
    TempGameFolder game;
    TestPlatform test;
    installer::InstallerContext context(test.platform);
    context.backupFolderIsOurs = true;
    arrangeBackups(game, context, true);

    installer::cleanUpBackups(context);

    Lines expected = {"del database\\bak\\*.* /Q /F", "rmdir database\\bak\\"};
    expected.insert(expected.end(), kOtherDeletions.begin(), kOtherDeletions.end());
    EXPECT_EQ(test.processes.commands, expected);
    EXPECT_FALSE(game.exists("database/bak"));
    expectOtherBackupsGone(game);
    EXPECT_EQ(test.console.errors, "");
}

TEST(CleanUpBackups, KeepsABackupWhoseLiveFileWasNotWrittenWhole) {
    TempGameFolder game;
    TestPlatform test;
    installer::InstallerContext context(test.platform);
    context.backupFolderIsOurs = true;
    arrangeBackups(game, context, false);

    installer::cleanUpBackups(context);

    Lines expected = {"del database\\bak\\countries.sav", "rmdir database\\bak\\"};
    expected.insert(expected.end(), kOtherDeletions.begin(), kOtherDeletions.end());
    EXPECT_EQ(test.processes.commands, expected);
    EXPECT_FALSE(game.exists("database/bak/countries.sav"));
    EXPECT_EQ(game.read("database/bak/country7.sav"), "country 7");
    expectOtherBackupsGone(game);
    EXPECT_NE(test.console.errors.find("database\\bak\\country7.sav is kept: its live file was "
                                       "not written completely"),
              std::string::npos)
        << test.console.errors;
}

TEST(CleanUpBackups, LeavesAFolderThatWasThereBeforeWithWhatTheRunDidNotMake) {
    TempGameFolder game;
    TestPlatform test;
    installer::InstallerContext context(test.platform);
    context.backupFolderIsOurs = false;
    game.write("database/bak/mine.txt", "the user's");
    arrangeBackups(game, context, true);

    installer::cleanUpBackups(context);

    Lines expected = {"del database\\bak\\countries.sav", "del database\\bak\\country7.sav",
                      "rmdir database\\bak\\"};
    expected.insert(expected.end(), kOtherDeletions.begin(), kOtherDeletions.end());
    EXPECT_EQ(test.processes.commands, expected);
    EXPECT_EQ(game.read("database/bak/mine.txt"), "the user's");
    EXPECT_FALSE(game.exists("database/bak/countries.sav"));
    EXPECT_FALSE(game.exists("database/bak/country7.sav"));
    EXPECT_NE(test.console.errors.find("database\\bak\\mine.txt is kept: this run did not make it"),
              std::string::npos)
        << test.console.errors;
}

}  // namespace
