// Every file-system call of korvel's run and of the uninstaller's run made to fail once, to fail
// from then on, or to end the process there (as when it is killed, or by a power cut that takes
// back what was not yet flushed). korvel is all or nothing: after a failure nothing changed, after
// a crash the next start finishes the replacement or nothing had changed. The uninstaller leaves
// the game as it was, or uninstalled by the installer with or without its own sweep, or (after a
// crash, by the next start) completely; the tools it removes at its end, and the pictures where a
// call fails, are covered by the guard that no byte is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fault_sweep.h"
#include "installer/run_installer.h"
#include "memory_scratch.h"
#include "platform/hidden_form.h"
#include "rewriter/country_file_rewriter.h"
#include "runrecord/exit_status.h"
#include "runrecord/file_names.h"
#include "samplegame/sample_game.h"
#include "tests/support/file_contents.h"
#include "tests/support/program_runs.h"
#include "tests/support/swap_pair_states.h"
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

int runInstallerPlainStart(platform::Platform& system) {
    char name[] = "pellox_06.exe";
    char* argv[] = {name, nullptr};
    return installer::runInstallerProgram(1, argv, system);
}

struct Case {
    bool uninstaller;
    FaultMode mode;
};

std::string caseName(const Case& c) {
    return std::string(c.uninstaller ? "uninstaller_" : "korvel_") + faultModeName(c.mode);
}

// The programs and files the uninstaller's batch file removes at its end (not run here), and the
// installer, its note and the readme removed before it: a removal that fails is skipped without a
// word, as for a file that is not there at all.
std::vector<std::string> quietFiles() {
    return {"pellox_06.exe", "Sorrel-Patch ReadMe.txt", "Pellox-UnInstall.exe",
            "del_Pellox-UnInstall.bat", "pellox_06.err"};
}

// The pictures are removed the same way when a call fails; a run that dies while it removes them
// leaves its record, and the next start finishes the removal.
std::vector<std::string> quietPaths(FaultMode mode) {
    std::vector<std::string> paths = quietFiles();
    if (mode == FaultMode::fail || mode == FaultMode::persist) {
        paths.insert(paths.end(), {"art/", "badges/"});
    }
    return paths;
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

    // The game as the installer's "/uninstall" alone leaves it: the uninstaller may stop there
    // when its own sweep fails, all or nothing.
    Snapshot uninstalledByTheInstallerAlone() const {
        const std::string folder = root_.path() + "/installer-alone";
        copyFolder(start(), folder);
        const platform::ChildResult run =
            testsupport::runIn(folder, "pellox_06.exe", {"/uninstall"});
        EXPECT_EQ(run.exitCode, 0) << run.standardError;
        return samplegame::snapshotFolder(folder);
    }

    MemoryScratch root_;
};

Promise korvelPromise(const Snapshot& clubsOnly) {
    Promise promise;
    promise.run = runKorvel;
    promise.recoveries = {
        {runrecord::names::kCountrySweepRecord, runKorvel, runrecord::kRecovered}};
    promise.lockFiles = {runrecord::names::kKorvelLock};
    promise.passingForms = {clubsOnly};
    return promise;
}

Promise uninstallerPromise(const Snapshot& clubsOnly, const Snapshot& installerAlone,
                           const Snapshot& start, FaultMode mode) {
    Promise promise;
    promise.run = runUninstaller;
    promise.recoveries = {
        {runrecord::names::kInstallerRecord, runInstallerPlainStart, runrecord::kRecovered},
        {runrecord::names::kCountrySweepRecord, runUninstaller, -1},
        {runrecord::names::kUninstallerRecord, runUninstaller, -1}};
    promise.lockFiles = {runrecord::names::kUninstallerLock, runrecord::names::kKorvelLock,
                         runrecord::names::kInstallerLock};
    promise.outside = quietPaths(mode);
    promise.reportsByExitStatus = false;
    promise.alsoSettled = {installerAlone};
    promise.passingForms = testsupport::swapPairStates(start, installerAlone);
    promise.passingForms.push_back(clubsOnly);
    return promise;
}

TEST_P(RewriterFaults, AllOrNothing) {
    const Case c = GetParam();
    const Snapshot clubsOnly = clubsExchangedOnly();
    const Promise promise = c.uninstaller
                                ? uninstallerPromise(clubsOnly, uninstalledByTheInstallerAlone(),
                                                     samplegame::snapshotFolder(start()), c.mode)
                                : korvelPromise(clubsOnly);
    const Figures figures = tryEveryFaultPoint(root_.path(), start(), c.mode, promise);
    checkFigures(caseName(c), figures);
}

std::vector<Case> everyCase() {
    std::vector<Case> cases;
    for (bool uninstaller : {false, true}) {
        for (FaultMode mode : {FaultMode::fail, FaultMode::persist, FaultMode::crash,
                               FaultMode::crashForgettingUnsynced}) {
            cases.push_back({uninstaller, mode});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryCall, RewriterFaults, ::testing::ValuesIn(everyCase()),
                         [](const auto& test) { return caseName(test.param); });

}  // namespace
}  // namespace faults
