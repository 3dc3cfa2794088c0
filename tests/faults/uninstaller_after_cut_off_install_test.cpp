// An install cut off in its country number sweep, then the uninstaller started in its place: its
// installer undoes the cut-off install, which leaves a game that was never patched. The
// uninstaller then changes nothing of its own (its sweep's copies go), says that the install was
// undone and that the patch is not installed; a start after it finds nothing to do, and the
// installer, as its message says, installs the patch. An uninstall of the installer cut off so
// is undone by its next start, which says what comes next.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "exitstatus/exit_status.h"
#include "filenames/shared_names.h"
#include "platform/platform.h"
#include "rewriter_fault_game.h"
#include "tests/support/flat_text.h"
#include "tests/support/small_game.h"

namespace faults {
namespace {

class UninstallerAfterCutOffInstall : public RewriterGame,
                                      public ::testing::WithParamInterface<FaultMode> {
  protected:
    // A game with the patch's files copied in but not installed, and country files in the folder
    // itself, where the uninstaller's sweep looks.
    void SetUp() override {
        testsupport::writeSmallGame(start(), 12, 2, true);
        testsupport::copyCountryFilesInto(start(), start());
        testsupport::copyProgramInto(start(), "pellox_06.exe");
        testsupport::writeFile(start() + "/Pellox-UnInstall.exe", "stand-in");
        testsupport::writeFile(start() + "/Sorrel-Patch ReadMe.txt", "readme");
    }
    std::string work() const { return root_.path() + "/work"; }
    Snapshot folderWithoutLocks() const {
        Snapshot folder = samplegame::snapshotFolder(work());
        for (const char* lock : {filenames::kUninstallerLock, filenames::kCountryFilesLock,
                                 filenames::kInstallerLock}) {
            folder.erase(lock);
        }
        return folder;
    }
};

TEST_P(UninstallerAfterCutOffInstall, ChangesNothingAndSaysThePatchIsNotInstalled) {
    const Snapshot neverPatched = samplegame::snapshotFolder(start());
    copyFolder(start(), work());
    // The sweep renames each of the 206 country files: its 120th rename is well inside it.
    const RunOutcome install =
        runWithFault(work(), {CallKind::rename, 120, GetParam()}, runInstallerPlainStart);
    ASSERT_TRUE(install.crashed) << install.standardError;
    ASSERT_EQ(folderWithoutLocks().count(filenames::kInstallerRecord), 1u);

    const StartedProgram installer{runInstallerUninstall, FaultPlan{}, true};
    const RunOutcome uninstall = runWithFault(work(), FaultPlan{}, runUninstaller, &installer);

    EXPECT_EQ(uninstall.exitStatus, exitstatus::kRecovered) << uninstall.standardError;
    EXPECT_NE(uninstall.standardError.find("install of the patch"), std::string::npos)
        << uninstall.standardError;
    EXPECT_NE(uninstall.standardError.find("undone"), std::string::npos) << uninstall.standardError;
    EXPECT_NE(uninstall.standardError.find("The patch is not installed"), std::string::npos)
        << uninstall.standardError;
    const Snapshot after = folderWithoutLocks();
    EXPECT_TRUE(after == neverPatched) << samplegame::describeDifferences(neverPatched, after);

    // Settled: the next start finds a game that is not patched, and changes nothing either.
    const RunOutcome again = runWithFault(work(), FaultPlan{}, runUninstaller, &installer);
    EXPECT_EQ(again.exitStatus, exitstatus::kRefused) << again.standardError;
    EXPECT_TRUE(folderWithoutLocks() == neverPatched);

    // Its advice, for a player who wants the patch: pellox_06.exe installs it.
    EXPECT_NE(uninstall.standardError.find("To install the patch, start pellox_06.exe"),
              std::string::npos)
        << uninstall.standardError;
    const RunOutcome reinstall = runWithFault(work(), FaultPlan{}, runInstallerPlainStart);
    EXPECT_EQ(reinstall.exitStatus, exitstatus::kCompleted) << reinstall.standardError;
    EXPECT_EQ(folderWithoutLocks().count("quenvar_06.dontdelete"), 1u);
    EXPECT_EQ(folderWithoutLocks().count(filenames::kInstallerRecord), 0u);
}

// The installer's uninstall cut off in its sweep (its window closed, say), then started again:
// it undoes that run and says what the player does next. Started by the uninstaller, which holds
// its lock and asks it once more, that is only a key; started by hand, the uninstaller again.
TEST_P(UninstallerAfterCutOffInstall, AnUndoneUninstallSaysWhatComesNext) {
    for (const bool byTheUninstaller : {true, false}) {
        SCOPED_TRACE(byTheUninstaller ? "started by the uninstaller" : "started by hand");
        std::filesystem::remove_all(work());
        copyFolder(start(), work());
        ASSERT_EQ(runWithFault(work(), FaultPlan{}, runInstallerPlainStart).exitStatus,
                  exitstatus::kCompleted);
        const RunOutcome cutOff =
            runWithFault(work(), {CallKind::rename, 120, GetParam()}, runInstallerUninstall);
        ASSERT_TRUE(cutOff.crashed) << cutOff.standardError;
        platform::LockAttempt uninstaller;
        if (byTheUninstaller) {
            uninstaller = platform::realPlatform().files.lockExclusively(
                work() + "/" + filenames::kUninstallerLock);
            ASSERT_NE(uninstaller.lock, nullptr);
        }

        const RunOutcome undo = runWithFault(work(), FaultPlan{}, runInstallerUninstall);

        EXPECT_EQ(undo.exitStatus, exitstatus::kRecovered) << undo.standardError;
        const std::string said = test_support::flat(undo.standardOutput);
        EXPECT_NE(said.find("It has been undone"), std::string::npos) << said;
        const bool sentToTheUninstaller =
            said.find("start Pellox-UnInstall.exe again to remove it") != std::string::npos;
        const bool toldItGoesOn =
            said.find("Pellox-UnInstall.exe goes on to remove it once you press a key") !=
            std::string::npos;
        EXPECT_EQ(sentToTheUninstaller, !byTheUninstaller) << said;
        EXPECT_EQ(toldItGoesOn, byTheUninstaller) << said;
        EXPECT_EQ(folderWithoutLocks().count("quenvar_06.dontdelete"), 1u);
        EXPECT_EQ(folderWithoutLocks().count(filenames::kInstallerRecord), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(KilledInTheSweep, UninstallerAfterCutOffInstall,
                         ::testing::Values(FaultMode::crash, FaultMode::crashForgettingUnsynced),
                         [](const auto& test) { return std::string(faultModeName(test.param)); });

}  // namespace
}  // namespace faults
