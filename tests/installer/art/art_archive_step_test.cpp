/*
 * Runs the step that exchanges names inside an art archive on files in a temporary folder and
 * checks both the bytes and the console text. Large samples are compared with a separate reference
 * scanner, tiny ones with results written out by hand. Failures are injected by a file system
 * wrapped around the real one; the run's undo is then called on what the step left behind. The
 * order matters throughout: a backup still present makes the next step on that archive abort, so
 * each round must remove or undo it first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "installer/art_archive_step.h"
#include "installer/art_rules.h"
#include "installer/installer_context.h"
#include "installer/run_plan.h"
#include "installer/run_undo.h"
#include "installer/steps.h"
#include "platform/platform.h"
#include "reference_art_scanner.h"
#include "tests/support/file_contents.h"
#include "tests/support/path_failing_file_system.h"
#include "tests/support/recording_console.h"
#include "tests/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using installer::ArtArchiveStep;

using testsupport::RecordingConsole;

using testsupport::PathFailingFileSystem;
using testsupport::PathFault;
using testsupport::readFile;
using testsupport::writeFile;

// About 2.5 MiB of arbitrary bytes with every name of every step strewn over it, some of them
// across the 1 MiB boundaries of the step's reads.
std::string sampleArchive() {
    // The fixed seed yields the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(11);
    std::string content(2600000, '\0');
    for (char& byte : content) {
        byte = static_cast<char>(random());
    }
    std::vector<std::string> names;
    for (const ArtArchiveStep* step :
         {&installer::art01Step(), &installer::art02Step(), &installer::art03Step()}) {
        for (const installer::ArtRule& rule : step->rules) {
            names.emplace_back(rule.name);
        }
    }
    // Each name replaces exactly as many bytes as it has, so the sample keeps its size. The stride
    // of 4099 is 4096 + 3, which moves each name three bytes further against a 4 KiB grid.
    std::size_t next = 0;
    for (std::size_t at = 100; at + 16 < content.size(); at += 4099) {
        content.replace(at, names[next].size(), names[next]);
        next = (next + 1) % names.size();
    }
    // Names are packed 15 bytes apart before each boundary: back = 1 starts at boundary - 15, back
    // = 7 at boundary - 105. This needs at least eight collected names.
    for (std::size_t boundary : {std::size_t{1} << 20, std::size_t{2} << 20}) {
        for (std::size_t back = 1; back < 8; ++back) {
            const std::string& name = names[back];
            content.replace(boundary - back * 16 + back, name.size(), name);
        }
        // Written last so that nothing overwrites it: "count" ends one MiB and "ry_41" begins the
        // next, so a search that forgets the previous block would miss it.
        content.replace(boundary - 5, 10, "country_41");
    }
    return content;
}

class ArtArchiveStepTest : public ::testing::Test {
  protected:
    // Runs the step; true when it aborted the run.
    bool runStep(const ArtArchiveStep& step, platform::FileSystem& files) {
        // Only the file system and the console are replaced; processes stay the real ones.
        platform::Platform& real = platform::realPlatform();
        platform::Platform platform{files, real.processes, console};
        installer::InstallerContext context(platform);
        bool aborted = false;
        try {
            installer::swapArtArchive(context, step);
        } catch (const installer::RunFailed&) {
            aborted = true;
        }
        // Checked after a normal return and after an abort alike, since a file left open could
        // block the later rename or removal.
        EXPECT_FALSE(context.input.isOpen());
        EXPECT_FALSE(context.output.isOpen());
        return aborted;
    }
    bool runStep(const ArtArchiveStep& step) {
        return runStep(step, platform::realPlatform().files);
    }

    testsupport::CurrentTemporaryFolder folder_;
    RecordingConsole console;
};

TEST_F(ArtArchiveStepTest, ExchangesEveryArchiveAndAppliedTwiceGivesItBack) {
    const std::string original = sampleArchive();
    for (const ArtArchiveStep* step :
         {&installer::art01Step(), &installer::art02Step(), &installer::art03Step()}) {
        const arttest::ScanResult expected = arttest::referenceScan(*step, original);
        writeFile(step->archive, original);
        // The console outlives the round, so its dots are cleared to be counted per archive.
        // Errors are not cleared, because they must stay empty throughout.
        console.output.clear();

        ASSERT_FALSE(runStep(*step)) << console.errors;
        EXPECT_EQ(readFile(step->archive), expected.bytes) << step->archive;
        EXPECT_EQ(readFile(step->backup), original) << step->backup;
        // One dot comes from the step itself and the rest from the scan: an archive holding a
        // single name, as in the next test, gives 1 + 1 = 2.
        EXPECT_EQ(console.output, std::string(1 + expected.dots, '.')) << step->archive;
        EXPECT_EQ(console.errors, "");

        // Without this the second run would find the backup and abort.
        fs::remove(step->backup);  // as the clean-up does at the end of a run
        ASSERT_FALSE(runStep(*step)) << console.errors;
        EXPECT_TRUE(readFile(step->archive) == original) << step->archive << " not restored";
    }
}

TEST_F(ArtArchiveStepTest, TheNamedStepsWorkOnTheirOwnArchives) {
    writeFile("art_01.big", "g41");
    writeFile("art_02.big", "sanmarino.");
    writeFile("art_03.big", "\\34.tpi");
    platform::Platform& real = platform::realPlatform();
    platform::Platform platform{real.files, real.processes, console};
    // One context serves all three steps in turn, so each must leave it fit for the next.
    installer::InstallerContext context(platform);
    installer::swapArt01(context);
    installer::swapArt02(context);
    installer::swapArt03(context);
    EXPECT_EQ(readFile("art_01.big"), "g34");
    // The new name is longer, 12 bytes for 10, so an archive may change its size.
    EXPECT_EQ(readFile("art_02.big"), "niederlande.");
    EXPECT_EQ(readFile("art_03.big"), "\\41.tpi");
    EXPECT_EQ(console.output, "......");
}

TEST_F(ArtArchiveStepTest, MissingArchiveEndsTheRunAndCreatesNothing) {
    EXPECT_TRUE(runStep(installer::art01Step()));
    // The step's own dot appears before the missing archive is noticed.
    EXPECT_EQ(console.output, ".");
    EXPECT_EQ(console.errors.rfind("error2!!!", 0), 0u) << console.errors;
    EXPECT_NE(console.errors.find("art_01.big"), std::string::npos) << console.errors;
    EXPECT_FALSE(fs::exists("art_01.big"));
    EXPECT_FALSE(fs::exists("art_01.bak"));
}

// The two files differ in their first word, so a mix-up of archive and backup would show in the
// contents.
TEST_F(ArtArchiveStepTest, BackupLeftByAnUnfinishedRunIsNeitherReadNorReplaced) {
    writeFile("art_03.big", "current \\41.tpi");
    writeFile("art_03.bak", "stale \\34.tpi");
    EXPECT_TRUE(runStep(installer::art03Step()));
    EXPECT_EQ(console.errors.rfind("error2!!!", 0), 0u) << console.errors;
    EXPECT_NE(console.errors.find("art_03.bak"), std::string::npos) << console.errors;
    EXPECT_EQ(readFile("art_03.big"), "current \\41.tpi");
    EXPECT_EQ(readFile("art_03.bak"), "stale \\34.tpi");
}

struct Fault {
    const char* what;
    // A plain function pointer, so the lambdas in the table can capture nothing.
    void (*inject)(PathFailingFileSystem&);
    const char* subject;  // the file the error line must name
};

// What the run's undo does after the step failed.
std::optional<installer::Problem> undo(platform::FileSystem& files) {
    // Lists every planned backup, not just the one this step made, so the undo also meets backups
    // that do not exist. An empty result means it finished.
    installer::RecordedRun run;
    run.backups = installer::plannedBackups();
    run.planWritten = true;
    return installer::undoRun(files, run);
}

// The step leaves the archive's content in its backup, from which the run's undo puts it back.
TEST_F(ArtArchiveStepTest, AFailureAfterTheRenameLeavesTheBackupForTheUndo) {
    // With 1 << 20 the fault strikes partway through the sample of 2,600,000 bytes, when a partial
    // archive already exists. Read faults name the backup, because the step reads from there and
    // writes the archive anew.
    const Fault faults[] = {
        {"backup cannot be opened",
         [](PathFailingFileSystem& f) { f.fail("art_01.bak", PathFault::openForReading); },
         "art_01.bak: cannot be opened for reading"},
        {"archive cannot be opened",
         [](PathFailingFileSystem& f) { f.fail("art_01.big", PathFault::openForWriting); },
         "art_01.big: cannot be opened for writing"},
        {"read fails midway",
         [](PathFailingFileSystem& f) { f.fail("art_01.bak", PathFault::read, 1 << 20); },
         "art_01.bak: cannot be read"},
        {"write fails midway",
         [](PathFailingFileSystem& f) { f.fail("art_01.big", PathFault::write, 1 << 20); },
         "art_01.big: cannot be written"},
        {"write fails at once",
         [](PathFailingFileSystem& f) { f.fail("art_01.big", PathFault::write); },
         "art_01.big: cannot be written"},
        {"close fails", [](PathFailingFileSystem& f) { f.fail("art_01.big", PathFault::close); },
         "art_01.big: cannot be written"},
    };
    const std::string original = sampleArchive();
    for (const Fault& fault : faults) {
        writeFile("art_01.big", original);
        console.errors.clear();
        // A new wrapper for each round, so faults do not add up.
        PathFailingFileSystem files(platform::realPlatform().files);
        fault.inject(files);

        EXPECT_TRUE(runStep(installer::art01Step(), files)) << fault.what;
        EXPECT_EQ(console.errors.rfind("error2!!!", 0), 0u) << fault.what << ": " << console.errors;
        EXPECT_NE(console.errors.find(fault.subject), std::string::npos)
            << fault.what << ": " << console.errors;
        EXPECT_TRUE(readFile("art_01.bak") == original) << fault.what;
        // The undo gets the real file system, where the fault no longer applies. It also removes
        // the backup, which lets the next round start.
        EXPECT_FALSE(undo(platform::realPlatform().files).has_value()) << fault.what;
        EXPECT_TRUE(readFile("art_01.big") == original) << fault.what;
        EXPECT_FALSE(fs::exists("art_01.bak")) << fault.what;
    }
}

// An undo that cannot remove the unfinished archive keeps the backup and says where it stopped;
// run again once the cause is gone, it finishes.
TEST_F(ArtArchiveStepTest, WhenThePartialArchiveCannotBeRemovedTheBackupIsKept) {
    writeFile("art_02.big", "sanmarino. and more");
    PathFailingFileSystem files(platform::realPlatform().files);
    // The close fault makes the step fail with an archive on disk; the deletion fault then stops
    // the undo, which is given the same wrapper.
    files.fail("art_02.big", PathFault::close);
    files.fail("art_02.big", PathFault::deletion);
    EXPECT_TRUE(runStep(installer::art02Step(), files));
    const std::optional<installer::Problem> stopped = undo(files);
    // Must be an ASSERT, as the next line reads the value.
    ASSERT_TRUE(stopped.has_value());
    EXPECT_EQ(stopped->subject, "art_02.big");
    EXPECT_EQ(readFile("art_02.bak"), "sanmarino. and more");
    EXPECT_FALSE(undo(platform::realPlatform().files).has_value());
    EXPECT_EQ(readFile("art_02.big"), "sanmarino. and more");
    EXPECT_FALSE(fs::exists("art_02.bak"));
}

}  // namespace
