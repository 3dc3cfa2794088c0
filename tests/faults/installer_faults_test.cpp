// Every file-system call of a whole install and of a whole uninstall made to fail in turn, or to
// end the process there as a crash would: no byte of the game folder may be lost, and a failure
// that leaves the folder other than a clean run leaves it must be reported with exit status 1.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fault_sweep.h"
#include "installer/run_installer.h"
#include "samplegame/sample_game.h"
#include "tests/support/game_folder_test.h"
#include "tests/support/no_byte_lost.h"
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

// Which run is tried, and how its calls go wrong.
struct Case {
    bool uninstall;
    FaultMode mode;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.uninstall ? "uninstall" : "install") +
           (info.param.mode == FaultMode::crash ? "_crash" : "_fail");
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

    testsupport::TemporaryFolder root_;
};

// After a failed run, the one clean run its marker calls for follows: "/uninstall" after a
// failed install (the marker already stands), a plain start after a failed uninstall (the
// marker is already gone). The figure of folders brought back shows how often that suffices.
TEST_P(InstallerFaults, NoByteLostAndEveryFailureReported) {
    const Case c = GetParam();
    const Figures figures =
        c.uninstall ? tryEveryFaultPoint(
                          root_.path(), installed(), c.mode, PELLOX_FAULT_STRIDE,
                          installerWith({"/uninstall"}), installerWith({}),
                          samplegame::snapshotFolder(installed()),
                          testsupport::swapPairStates(samplegame::snapshotFolder(installed()),
                                                      samplegame::snapshotFolder(pristine())))
                    : tryEveryFaultPoint(
                          root_.path(), pristine(), c.mode, PELLOX_FAULT_STRIDE, installerWith({}),
                          installerWith({"/uninstall"}), samplegame::snapshotFolder(pristine()),
                          testsupport::swapPairStates(samplegame::snapshotFolder(pristine()),
                                                      samplegame::snapshotFolder(installed())));
    checkFigures(caseName({c, 0}), figures);
}

INSTANTIATE_TEST_SUITE_P(EveryCall, InstallerFaults,
                         ::testing::Values(Case{false, FaultMode::fail},
                                           Case{false, FaultMode::crash},
                                           Case{true, FaultMode::fail},
                                           Case{true, FaultMode::crash}),
                         caseName);

}  // namespace
}  // namespace faults
