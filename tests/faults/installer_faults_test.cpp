// Every file-system call of a whole install and of a whole uninstall made to fail once, to fail
// from then on, or to end the process there (as when it is killed, or by a power cut that takes
// back what was not yet flushed). After each run the folder must be as it was before or as a
// complete run leaves it, at the latest after one more plain start; and from there one more start
// and, if patched, "/uninstall" must give back the original game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exitstatus/exit_status.h"
#include "fault_sweep.h"
#include "filenames/shared_names.h"
#include "installer/file_names.h"
#include "installer/run_installer.h"
#include "memory_scratch.h"
#include "samplegame/sample_game.h"
#include "tests/support/file_contents.h"
#include "tests/support/no_byte_lost.h"
#include "tests/support/program_runs.h"
#include "tests/support/swap_pair_states.h"

namespace faults {
namespace {

ProgramRun installerWith(std::vector<std::string> arguments) {
    return [arguments](platform::Platform& system) {
        std::vector<std::string> words = arguments;
        words.insert(words.begin(), "pellox_06.exe");
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        return installer::runInstallerProgram(static_cast<int>(words.size()), argv.data(), system);
    };
}

// One more plain start, and "/uninstall" when that leaves the patch installed.
void startThenUninstallIfPatched(const std::string& folder) {
    runWithFault(folder, FaultPlan{}, installerWith({}));
    if (std::filesystem::exists(std::filesystem::path(folder) / filenames::kOwnMarker)) {
        runWithFault(folder, FaultPlan{}, installerWith({"/uninstall"}));
    }
}

// Which run is tried, and how its calls go wrong.
struct Case {
    bool uninstall;
    FaultMode mode;
};

std::string caseName(const Case& c) {
    return std::string(c.uninstall ? "uninstall_" : "install_") + faultModeName(c.mode);
}

class InstallerFaults : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        samplegame::Options options;
        options.seed = 11;
        options.artArchiveBytes = 4096;
        options.clubsPerCountry = 1;
        options.playersPerClub = 1;
        options.editorProgram = testsupport::programPath(samplegame::kEditorStubFileName);
        samplegame::generateGameFolder(pristine(), options);
        // The uninstall mode needs the uninstaller's file beside the installer.
        testsupport::writeFile(pristine() + "/Pellox-UnInstall.exe", "stand-in");
        copyFolder(pristine(), installed());
        ASSERT_EQ(runWithFault(installed(), FaultPlan{}, installerWith({})).exitStatus, 0);
    }
    std::string pristine() const { return root_.path() + "/pristine"; }
    std::string installed() const { return root_.path() + "/installed"; }

    MemoryScratch root_;
};

TEST_P(InstallerFaults, FolderAsBeforeOrCompleteAndTheOriginalComesBack) {
    const Case c = GetParam();
    const Snapshot original = samplegame::snapshotFolder(pristine());
    const Snapshot patched = samplegame::snapshotFolder(installed());
    Promise promise;
    promise.run = installerWith(c.uninstall ? std::vector<std::string>{"/uninstall"}
                                            : std::vector<std::string>{});
    promise.recoveries = {
        {filenames::kInstallerRecord, installerWith({}), {exitstatus::kRecovered}}};
    promise.lockFiles = {filenames::kInstallerLock};
    promise.passingForms = c.uninstall ? testsupport::swapPairStates(patched, original)
                                       : testsupport::swapPairStates(original, patched);
    promise.backToOriginal = startThenUninstallIfPatched;
    promise.original = original;
    const Figures figures =
        tryEveryFaultPoint(root_.path(), c.uninstall ? installed() : pristine(), c.mode, promise);
    checkFigures(caseName(c), figures);
}

std::vector<Case> everyCase() {
    std::vector<Case> cases;
    for (bool uninstall : {false, true}) {
        for (FaultMode mode : {FaultMode::fail, FaultMode::persist, FaultMode::crash,
                               FaultMode::crashForgettingUnsynced}) {
            cases.push_back({uninstall, mode});
        }
    }
    return cases;
}

// A look at whether an uninstall holds its lock is only a look: with the install's first deletion
// failing once (as a virus scanner makes it fail), the install and the uninstall after it
// complete and leave no lock file of the uninstaller's behind.
TEST_F(InstallerFaults, LookingAtTheUninstallersLockLeavesNoFile) {
    const std::string folder = root_.path() + "/look";
    copyFolder(pristine(), folder);
    const std::string lockFile = folder + "/" + filenames::kUninstallerLock;
    const FaultPlan firstDeletionFails{CallKind::deleteFile, 1, FaultMode::fail};

    const RunOutcome install = runWithFault(folder, firstDeletionFails, installerWith({}));
    EXPECT_EQ(install.exitStatus, 0) << install.standardError;
    EXPECT_FALSE(std::filesystem::exists(lockFile));
    const RunOutcome uninstall = runWithFault(folder, FaultPlan{}, installerWith({"/uninstall"}));
    EXPECT_EQ(uninstall.exitStatus, 0) << uninstall.standardError;
    EXPECT_FALSE(std::filesystem::exists(lockFile));
}

INSTANTIATE_TEST_SUITE_P(EveryCall, InstallerFaults, ::testing::ValuesIn(everyCase()),
                         [](const auto& test) { return caseName(test.param); });

}  // namespace
}  // namespace faults
