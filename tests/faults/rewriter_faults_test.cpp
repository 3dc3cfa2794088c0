// Every file-system call of korvel's run and of the uninstaller's run made to fail, or to end
// the process there, in turn: no byte of a country file or of a set-aside badge may be lost, and
// a failure that leaves the folder changed must be reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fault_sweep.h"
#include "platform/hidden_form.h"
#include "rewriter/country_file_rewriter.h"
#include "samplegame/sample_game.h"
#include "tests/support/game_folder_test.h"
#include "tool/run_korvel.h"
#include "uninstaller/application.h"

namespace faults {
namespace {

namespace fs = std::filesystem;

int runKorvel(platform::Platform& system) {
    return korvel::RunKorvel(system, {"-run"});
}

int runUninstaller(platform::Platform& system) {
    std::unique_ptr<platform::HiddenForm> form = platform::createHiddenForm({});
    return uninstaller::runUninstallerApplication(system, *form);
}

struct Case {
    bool uninstaller;
    FaultMode mode;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.uninstaller ? "uninstaller" : "korvel") +
           (info.param.mode == FaultMode::crash ? "_crash" : "_fail");
}

// The pictures and files the uninstaller removes at its end: a removal that fails there is
// skipped without a word, as for a file that is not there at all.
std::vector<std::string> quietPaths(const Case& c) {
    if (!c.uninstaller) {
        return {};
    }
    return {"art/",
            "badges/",
            "pellox_06.exe",
            "Sorrel-Patch ReadMe.txt",
            "Pellox-UnInstall.exe",
            "del_Pellox-UnInstall.bat"};
}

class RewriterFaults : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        samplegame::Options options;
        options.seed = 12;
        options.artArchiveBytes = 4096;
        options.clubsPerCountry = 2;
        options.playersPerClub = 2;
        options.withPatchArtFiles = GetParam().uninstaller;
        options.editorProgram = testsupport::programPath(samplegame::kEditorStubFileName);
        samplegame::generateGameFolder(start(), options);
        // Country files where both programs look for them: in the folder they run in.
        for (const char* name : {"country34.sav", "country41.sav", "country12.sav"}) {
            fs::copy_file(start() + "/database/" + name, start() + "/" + name);
        }
        if (GetParam().uninstaller) {
            testsupport::copyProgramInto(start(), "pellox_06.exe");
            testsupport::writeFile(start() + "/Pellox-UnInstall.exe", "stand-in");
            testsupport::writeFile(start() + "/Sorrel-Patch ReadMe.txt", "readme");
            // The uninstaller finds the patch installed.
            testsupport::runIn(start(), "pellox_06.exe");
        } else {
            fs::remove_all(start() + "/database");
        }
    }
    std::string start() const { return root_.path() + "/start"; }

    // The two swap-pair files have their clubs exchanged before their players are rewritten:
    // a run stopped between the two leaves them in that state, which is no loss.
    Snapshot clubsExchangedOnly() const {
        const std::string folder = root_.path() + "/clubs-only";
        copyFolder(start(), folder);
        runWithFault(folder, FaultPlan{}, [](platform::Platform& system) {
            rewriter::RewriteClubIndex(system.files, "country34.sav");
            rewriter::RewriteClubIndex(system.files, "country41.sav");
            return 0;
        });
        return samplegame::snapshotFolder(folder);
    }

    testsupport::TemporaryFolder root_;
};

TEST_P(RewriterFaults, NoByteLostAndEveryFailureReported) {
    const Case c = GetParam();
    const ProgramRun program = c.uninstaller ? ProgramRun(runUninstaller) : ProgramRun(runKorvel);
    // No second run is tried: korvel's rewrite is not its own inverse, and the uninstaller
    // deletes the installer it would need.
    const Figures figures =
        tryEveryFaultPoint(root_.path(), start(), c.mode, PELLOX_FAULT_STRIDE, program,
                           ProgramRun{}, Snapshot{}, {clubsExchangedOnly()}, quietPaths(c));
    checkFigures(caseName({c, 0}), figures);
}

INSTANTIATE_TEST_SUITE_P(EveryCall, RewriterFaults,
                         ::testing::Values(Case{false, FaultMode::fail},
                                           Case{false, FaultMode::crash},
                                           Case{true, FaultMode::fail},
                                           Case{true, FaultMode::crash}),
                         caseName);

}  // namespace
}  // namespace faults
