// Every file-system call of korvel's run and of the uninstaller's run made to fail once, to fail
// from then on, or to end the process there (as when it is killed, or by a power cut that takes
// back what was not yet flushed). korvel is all or nothing: after a failure nothing changed, after
// a crash the next start finishes the replacement or nothing had changed. The uninstaller leaves
// the game as it was or completely uninstalled, pictures included, at the latest after the next
// start; only the tools it removes at its end are left to the guard that no byte is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exitstatus/exit_status.h"
#include "fault_sweep.h"
#include "filenames/shared_names.h"
#include "rewriter_fault_game.h"
#include "samplegame/sample_game.h"
#include "tests/support/swap_pair_states.h"

namespace faults {
namespace {

struct Case {
    bool uninstaller;
    FaultMode mode;
};

std::string caseName(const Case& c) {
    return std::string(c.uninstaller ? "uninstaller_" : "korvel_") + faultModeName(c.mode);
}

// The programs and files the uninstaller's batch file removes at its end (not run here), and the
// installer, its note and the readme removed before it: a removal that fails is skipped without a
// word, as for a file that is not there at all. The pictures are inside the promise: a picture
// that could not be removed or put back keeps the journal, and the next start finishes them.
std::vector<std::string> quietFiles() {
    return {"pellox_06.exe", "Sorrel-Patch ReadMe.txt", "Pellox-UnInstall.exe",
            "del_Pellox-UnInstall.bat", "pellox_06.err"};
}

class RewriterFaults : public RewriterGame, public ::testing::WithParamInterface<Case> {
  protected:
    void SetUp() override { makeStart(GetParam().uninstaller); }
};

Promise korvelPromise(const Snapshot& clubsOnly) {
    Promise promise;
    promise.run = runKorvel;
    promise.recoveries = {{filenames::kCountrySweepRecord, runKorvel, {exitstatus::kRecovered}}};
    promise.lockFiles = {filenames::kCountryFilesLock};
    promise.passingForms = {clubsOnly};
    return promise;
}

Promise uninstallerPromise(const Snapshot& clubsOnly, const Snapshot& installerAlone,
                           const Snapshot& start) {
    Promise promise;
    promise.run = runUninstaller;
    // The uninstaller's journal owns the runs of its installer and its sweep: the uninstaller
    // finds it first, and a start that finds it goes on to the complete uninstall.
    promise.recoveries = {
        {filenames::kUninstallerRecord, runUninstaller, {exitstatus::kCompleted}},
        {filenames::kCountrySweepRecord, runUninstaller, {exitstatus::kCompleted}},
        {filenames::kInstallerRecord, runInstallerPlainStart, {exitstatus::kRecovered}}};
    promise.lockFiles = {filenames::kUninstallerLock, filenames::kCountryFilesLock,
                         filenames::kInstallerLock};
    promise.outside = quietFiles();
    promise.reportsByExitStatus = false;
    promise.passingForms = testsupport::swapPairStates(start, installerAlone);
    promise.passingForms.push_back(clubsOnly);
    return promise;
}

TEST_P(RewriterFaults, AllOrNothing) {
    const Case c = GetParam();
    expectDistinctContents(samplegame::snapshotFolder(start()));
    const Snapshot clubsOnly = clubsExchangedOnly();
    const Promise promise = c.uninstaller
                                ? uninstallerPromise(clubsOnly, uninstalledByTheInstallerAlone(),
                                                     samplegame::snapshotFolder(start()))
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
