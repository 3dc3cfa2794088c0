// An install cut off in its country number sweep, then the uninstaller started in its place: its
// installer undoes the cut-off install, which leaves a game that was never patched. The
// uninstaller then changes nothing of its own (its sweep's copies go), says that the install was
// undone and that the patch is not installed; a start after it finds nothing to do, and the
// installer, as its message says, installs the patch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "exitstatus/exit_status.h"
#include "journal/file_names.h"
#include "rewriter_fault_game.h"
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
        for (const char* lock :
             {journal::names::kUninstallerLock, journal::names::kCountryFilesLock,
              journal::names::kInstallerLock}) {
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
    ASSERT_EQ(folderWithoutLocks().count(journal::names::kInstallerRecord), 1u);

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
    EXPECT_EQ(folderWithoutLocks().count(journal::names::kInstallerRecord), 0u);
}

INSTANTIATE_TEST_SUITE_P(KilledInTheSweep, UninstallerAfterCutOffInstall,
                         ::testing::Values(FaultMode::crash, FaultMode::crashForgettingUnsynced),
                         [](const auto& test) { return std::string(faultModeName(test.param)); });

}  // namespace
}  // namespace faults
