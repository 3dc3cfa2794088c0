// The run record and the undo built on it: a folder caught in the middle of a run is put back
// byte for byte, also when the undo itself is stopped part-way and run again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/file_names.h"
#include "installer/run_plan.h"
#include "installer/run_undo.h"
#include "installer_test_platform.h"
#include "journal/journal.h"
#include "samplegame/sample_game.h"

namespace {

using installer::PlannedBackup;
using installer::RecordedRun;
using installer::RunMode;
using installer_test::TestPlatform;
using testsupport::CurrentTemporaryFolder;

// The record of an install whose plan is fully written but whose work is not complete. The tests
// change single fields of it for other cases.
RecordedRun installRun() {
    RecordedRun run;
    run.mode = RunMode::install;
    run.markerWasPresent = false;
    run.backupFolderIsOurs = true;
    run.backups = installer::plannedBackups();
    run.planWritten = true;
    return run;
}

// Takes the record through the full path: journal, text lines, parsed journal, record. Mode and
// marker are changed from installRun's values so that the uninstall side is covered as well.
TEST(RunJournal, ReadBackAsWritten) {
    RecordedRun written = installRun();
    written.mode = RunMode::uninstall;
    written.markerWasPresent = true;
    journal::Journal found;
    ASSERT_EQ(journal::parseJournal(journal::planLines(installer::planJournal(written)), found),
              journal::Verdict::ours);
    RecordedRun read;
    std::string why;
    ASSERT_TRUE(installer::readRecordedRun(found, read, why)) << why;
    EXPECT_EQ(read.mode, RunMode::uninstall);
    EXPECT_TRUE(read.markerWasPresent);
    EXPECT_TRUE(read.backupFolderIsOurs);
    EXPECT_TRUE(read.planWritten);
    EXPECT_FALSE(read.workComplete);
    ASSERT_EQ(read.backups.size(), written.backups.size());
    EXPECT_EQ(read.backups.back().backup, "database\\bak\\country206.sav");

    // The plan alone leaves `workComplete` false; the committed mark among the reached ones turns
    // it true. The same `read` is filled again, so the second reading must update it.
    found.reached.push_back(journal::kCommitted);
    ASSERT_TRUE(installer::readRecordedRun(found, read, why)) << why;
    EXPECT_TRUE(read.workComplete);
}

// The installer's plan is fixed: a journal that names any other backup is not its own.
TEST(RunJournal, OnlyTheInstallersOwnPlan) {
    journal::Journal plan = installer::planJournal(installRun());
    plan.planned = true;  // as read back from a complete plan
    RecordedRun read;
    std::string why;
    // An empty journal is accepted, as a run stopped before its plan was complete. `planWritten`
    // stays false to tell the caller so.
    journal::Journal cutShort;
    ASSERT_TRUE(installer::readRecordedRun(cutShort, read, why));
    EXPECT_FALSE(read.planWritten);

    // Each copy differs from the valid plan in one point, so a refusal can only come from that
    // point. The first one is the gravest: it names the live country list as a backup, a file that
    // an undo must not treat as its own.
    journal::Journal otherBackup = plan;
    otherBackup.sides[0].side = "database\\countries.sav";
    journal::Journal fewerBackups = plan;
    fewerBackups.sides.pop_back();
    journal::Journal otherProgram = plan;
    otherProgram.program = "korvel.exe";
    journal::Journal noMode = plan;
    noMode.facts.erase(noMode.facts.begin());
    journal::Journal unknownMark = plan;
    unknownMark.reached.push_back("something else");
    for (const journal::Journal& found :
         {otherBackup, fewerBackups, otherProgram, noMode, unknownMark}) {
        EXPECT_FALSE(installer::readRecordedRun(found, read, why));
        // A refusal must also give its reason.
        EXPECT_FALSE(why.empty());
    }
}

// A game folder before an install, and the same folder caught during its country number sweep:
// the marker made, an archive and the country list written anew, countries 34 and 41
// exchanged, country 34 swept, country 35 half written.
class UndoTest : public testing::Test {
  protected:
    void SetUp() override {
        folder_.write("art_01.big", "archive country41");
        folder_.write("art_02.big", "sanmarino.");
        folder_.write("art_03.big", "\\41.tpi");
        folder_.write("database/countries.sav", "list");
        folder_.write("script/Results.txt", "results");
        // Four countries are enough for the states of the sweep: 1 is finished, 34 and 41 are
        // exchanged, and 35 is caught half written.
        for (int n : {1, 34, 35, 41}) {
            folder_.write("database/country" + std::to_string(n) + ".sav",
                          "country " + std::to_string(n));
        }
        before_ = samplegame::snapshotFolder(folder_.path().string());
    }

    // Expects the folder as SetUp left it, since every move needs its source in place. A test may
    // therefore call it again only after an undo has restored the folder.
    void catchMidRun() {
        folder_.write("quenvar_06.dontdelete", "");
        // All three archives are set aside, but only the first two are begun anew below. "art_03"
        // is thus caught between its rename and its rewriting, with a backup and no archive.
        for (const char* name : {"art_01", "art_02", "art_03"}) {
            std::filesystem::rename(folder_.path() / (std::string(name) + ".big"),
                                    folder_.path() / (std::string(name) + ".bak"));
        }
        folder_.write("art_01.big", "archive country34");
        folder_.write("art_02.big", "niederl");  // cut short
        moveFile("database/countries.sav", "database/bak/countries.sav");
        folder_.write("database/countries.sav", "list exchanged");
        moveFile("script/Results.txt", "script/Results.bak");
        moveFile("database/country34.sav", "database/bak/country34.sav");
        moveFile("database/country41.sav", "database/bak/country41.sav");
        folder_.write("database/country34.sav", "country 41 as 34");
        folder_.write("database/country41.sav", "country 34 as 41");
        moveFile("database/country1.sav", "database/bak/country1.sav");
        folder_.write("database/country1.sav", "country 1 swept");
        // The name country34.sav in the backup folder already holds the original, so the exchanged
        // file is set aside as country34_tmp.sav. The undo has to go backwards: first the _tmp
        // file, then the original over it. The other way round, country 34 would end with "country
        // 41 as 34".
        moveFile("database/country34.sav", "database/bak/country34_tmp.sav");
        folder_.write("database/country34.sav", "country 41 as 34 swept");
        moveFile("database/country35.sav", "database/bak/country35.sav");
        folder_.write("database/country35.sav", "coun");
    }

    // Creates the target's folder on demand, so "database/bak" appears with the first file moved
    // there, as something the undo has to remove again.
    void moveFile(const std::string& from, const std::string& to) {
        std::filesystem::create_directories((folder_.path() / to).parent_path());
        std::filesystem::rename(folder_.path() / from, folder_.path() / to);
    }

    CurrentTemporaryFolder folder_;
    TestPlatform test_;
    std::map<std::string, std::string> before_;
};

// The snapshot from SetUp has neither the marker nor "database/bak", so equality also proves that
// the undo removed both.
TEST_F(UndoTest, PutsTheFolderBackAsItWas) {
    catchMidRun();
    EXPECT_FALSE(installer::undoRun(test_.files, installRun()).has_value());
    EXPECT_EQ(samplegame::snapshotFolder(folder_.path().string()), before_);
    // Run again over a folder already put back, it changes nothing.
    EXPECT_FALSE(installer::undoRun(test_.files, installRun()).has_value());
    EXPECT_EQ(samplegame::snapshotFolder(folder_.path().string()), before_);
}

// Stopped at each of its renames in turn (a file held open, say), the undo says where, and a
// second undo finishes the job.
TEST_F(UndoTest, StoppedPartWayAndRunAgain) {
    const std::vector<std::string> renamedBackups = {"database/bak/country35.sav",
                                                     "database/bak/country34_tmp.sav",
                                                     "database/bak/country1.sav",
                                                     "database/bak/country41.sav",
                                                     "database/bak/country34.sav",
                                                     "script/Results.bak",
                                                     "database/bak/countries.sav",
                                                     "art_02.bak",
                                                     "art_01.bak"};
    for (const std::string& backup : renamedBackups) {
        catchMidRun();
        test_.files.fail(backup, testsupport::PathFault::renameFrom);
        const std::optional<installer::Problem> stopped =
            installer::undoRun(test_.files, installRun());
        ASSERT_TRUE(stopped.has_value()) << backup;
        EXPECT_NE(stopped->what.find("cannot be renamed to"), std::string::npos) << backup;
        EXPECT_TRUE(folder_.exists(backup)) << backup;

        test_.files.stopFailing(backup, testsupport::PathFault::renameFrom);
        EXPECT_FALSE(installer::undoRun(test_.files, installRun()).has_value()) << backup;
        EXPECT_EQ(samplegame::snapshotFolder(folder_.path().string()), before_) << backup;
    }
}

TEST_F(UndoTest, UninstallGetsItsMarkerBack) {
    catchMidRun();
    RecordedRun run = installRun();
    run.mode = RunMode::uninstall;
    run.markerWasPresent = true;
    // catchMidRun leaves the marker of an install, whereas an uninstall caught midway has already
    // deleted it.
    std::filesystem::remove(folder_.path() / "quenvar_06.dontdelete");
    EXPECT_FALSE(installer::undoRun(test_.files, run).has_value());
    // SetUp took its snapshot without a marker, so the one the undo must make again, an empty
    // file, is added to the expected state.
    before_["quenvar_06.dontdelete"] = "";
    EXPECT_EQ(samplegame::snapshotFolder(folder_.path().string()), before_);
}

// After a complete run the backups go, a read-only one too: it is the run's own file.
TEST_F(UndoTest, LeftoverBackupsAreDeletedReadOnlyOrNot) {
    catchMidRun();
    std::filesystem::permissions(folder_.path() / "art_03.bak", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    std::vector<installer::Problem> attributesNotGivenBack;
    EXPECT_FALSE(installer::deleteLeftoverBackups(test_.files, installRun(), attributesNotGivenBack)
                     .has_value());
    for (const PlannedBackup& backup : installer::plannedBackups()) {
        EXPECT_EQ(test_.files.lookAt(backup.backup).entry, platform::Entry::nothing)
            << backup.backup;
    }
    EXPECT_FALSE(folder_.exists("database/bak"));
    EXPECT_EQ(folder_.read("art_01.big"), "archive country34");
    EXPECT_TRUE(attributesNotGivenBack.empty());
}

// Finishing a complete run's clean-up, the start after a cut-off tells of a game file that could
// not take its attribute back: the backups go all the same.
TEST_F(UndoTest, AnAttributeNotGivenBackIsToldAndTheBackupsGoAllTheSame) {
    catchMidRun();
    std::filesystem::permissions(folder_.path() / "art_01.bak", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    test_.files.fail("art_01.big", testsupport::PathFault::makeReadOnly);
    std::vector<installer::Problem> attributesNotGivenBack;
    EXPECT_FALSE(installer::deleteLeftoverBackups(test_.files, installRun(), attributesNotGivenBack)
                     .has_value());
    ASSERT_EQ(attributesNotGivenBack.size(), 1u);
    EXPECT_EQ(attributesNotGivenBack[0].subject, "art_01.big");
    EXPECT_EQ(test_.files.lookAt("art_01.bak").entry, platform::Entry::nothing);
}

}  // namespace
