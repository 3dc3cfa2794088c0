// The programs together, each cut off at its calls as a player meets it:
// - the uninstaller ended at a call, its installer left to run to its end (ended in the task
//   manager, say); or, at the installer's calls, both ended at once (a power cut). Then the
//   uninstaller is started again until it is done: at most two starts, each leaving the game
//   patched with the programs there or cleanly uninstalled, the last one cleanly uninstalled.
// - korvel cut off at a call, then the uninstaller started in that game, which was never patched:
//   it changes nothing and refuses; then korvel again (twice when the first start only undid the
//   cut-off run): one sweep's result, whichever side of the cut-off korvel was on.
// Both crash modes: killed (what was written stays) and a power cut (only what was flushed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exitstatus/exit_status.h"
#include "fault_sweep.h"
#include "filenames/shared_names.h"
#include "rewriter_fault_game.h"
#include "samplegame/sample_game.h"

namespace faults {
namespace {

// Fewer calls of each kind than the runs of one program alone: each point here costs up to four
// runs, and the runs alone have tried the calls in between already.
constexpr Sample kCombinedSample{4, 3, 2};

enum class Combination { uninstallerEndedAlone, powerCut, korvelThenUninstaller };

struct Case {
    Combination what;
    FaultMode mode;
};

std::string caseName(const Case& c) {
    static const char* const names[] = {"uninstaller_ended_alone_", "power_cut_",
                                        "korvel_then_uninstaller_"};
    return names[static_cast<int>(c.what)] + std::string(faultModeName(c.mode));
}

bool completed(int status) {
    return status == exitstatus::kCompleted || status == exitstatus::kCompletedWithWarnings;
}

std::string shown(const RunOutcome& run) {
    return "exit " + std::to_string(run.exitStatus) + ": " + run.standardError.substr(0, 160);
}

// The folder without the lock files a run that died may leave (the next start takes them).
Snapshot withoutLocks(Snapshot folder) {
    for (const char* lock :
         {filenames::kUninstallerLock, filenames::kCountryFilesLock, filenames::kInstallerLock}) {
        folder.erase(lock);
    }
    return folder;
}

class CombinedFaults : public RewriterGame, public ::testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        makeStart(GetParam().what != Combination::korvelThenUninstaller, true);
        expectDistinctContents(samplegame::snapshotFolder(start()));
    }
    std::string work() const { return root_.path() + "/work"; }

    // One point: where it left the game, and what was wrong.
    void countPoint(Figures& figures, const std::string& where, const Snapshot& expected,
                    const std::vector<std::string>& problems) {
        ++figures.faultPoints;
        figures.bytesLost += bytesLost(samplegame::snapshotFolder(start()), {expected},
                                       samplegame::snapshotFolder(work()));
        for (const std::string& problem : problems) {
            figures.problems.push_back(where + ": " + problem);
        }
    }

    // Starts the uninstaller until it is done, after a run that was cut off.
    void uninstallUntilDone(const Snapshot& patched, const Snapshot& uninstalled,
                            const StartedProgram& installer, Figures& figures,
                            std::vector<std::string>& problems) {
        if (withoutLocks(samplegame::snapshotFolder(work())) == uninstalled) {
            return;  // cut off after its last change
        }
        ++figures.finishedByNextStart;
        for (int startNumber = 1; startNumber <= 2; ++startNumber) {
            const RunOutcome next = runWithFault(work(), FaultPlan{}, runUninstaller, &installer);
            const Snapshot now = samplegame::snapshotFolder(work());
            const std::string which = "start " + std::to_string(startNumber) + " ";
            if (now == uninstalled) {
                if (!completed(next.exitStatus)) {
                    ++figures.reportedAsFailed;
                    problems.push_back(which + "uninstalled, but " + shown(next));
                }
                return;
            }
            if (now != patched) {
                ++figures.notRecovered;
                problems.push_back(
                    which + "left neither the patched game nor the uninstalled one: " +
                    samplegame::describeDifferences(uninstalled, now).substr(0, 200));
                return;
            }
            if (next.exitStatus != exitstatus::kFailed) {
                ++figures.unreported;
                problems.push_back(which + "left the game patched, with " + shown(next));
            }
        }
        ++figures.neverFinished;
        problems.push_back("two starts, and the game is still patched");
    }

    Figures uninstallerCutOff(Combination what, FaultMode mode) {
        const Snapshot patched = samplegame::snapshotFolder(start());
        const StartedProgram plainInstaller{runInstallerUninstall, FaultPlan{}, true};
        copyFolder(start(), work());
        const RunOutcome clean = runWithFault(work(), FaultPlan{}, runUninstaller, &plainInstaller);
        EXPECT_TRUE(completed(clean.exitStatus)) << clean.standardError;
        const Snapshot uninstalled = samplegame::snapshotFolder(work());
        EXPECT_NE(uninstalled, patched) << "the clean uninstall changed nothing";
        // The calls counted are the uninstaller's own, or its installer's for a power cut.
        copyFolder(start(), work());
        const RunOutcome counted = what == Combination::powerCut
                                       ? runWithFault(work(), FaultPlan{}, runInstallerUninstall)
                                       : clean;

        Figures figures;
        for (std::size_t kind = 0; kind < kCallKinds; ++kind) {
            figures.calls += counted.counts[kind];
            for (const std::size_t n : callsToTry(counted.counts[kind], mode, kCombinedSample)) {
                const FaultPlan at{static_cast<CallKind>(kind), n, mode};
                // A plan that never fires but carries the mode: the power cut's own.
                const FaultPlan none{CallKind::openForReading, 0, mode};
                const StartedProgram installer =
                    what == Combination::powerCut ? StartedProgram{runInstallerUninstall, at, false}
                                                  : plainInstaller;
                copyFolder(start(), work());
                const RunOutcome cut = runWithFault(
                    work(), what == Combination::powerCut ? none : at, runUninstaller, &installer);
                std::vector<std::string> problems;
                if (!cut.crashed && !completed(cut.exitStatus)) {
                    problems.push_back("the run was not cut off, and ended with " + shown(cut));
                }
                uninstallUntilDone(patched, uninstalled, plainInstaller, figures, problems);
                countPoint(figures, std::string(callKindName(at.kind)) + " #" + std::to_string(n),
                           uninstalled, problems);
            }
        }
        return figures;
    }

    Figures korvelCutOff(FaultMode mode) {
        copyFolder(start(), work());
        const RunOutcome clean = runWithFault(work(), FaultPlan{}, runKorvel);
        EXPECT_TRUE(completed(clean.exitStatus)) << clean.standardError;
        const Snapshot oneSweep = samplegame::snapshotFolder(work());
        runWithFault(work(), FaultPlan{}, runKorvel);
        const Snapshot twoSweeps = samplegame::snapshotFolder(work());
        EXPECT_NE(oneSweep, samplegame::snapshotFolder(start()));
        EXPECT_NE(twoSweeps, oneSweep);

        const Snapshot startFolder = samplegame::snapshotFolder(start());
        Figures figures;
        for (std::size_t kind = 0; kind < kCallKinds; ++kind) {
            figures.calls += clean.counts[kind];
            for (const std::size_t n : callsToTry(clean.counts[kind], mode, kCombinedSample)) {
                copyFolder(start(), work());
                const RunOutcome cut =
                    runWithFault(work(), {static_cast<CallKind>(kind), n, mode}, runKorvel);
                std::vector<std::string> problems;
                if (!cut.crashed) {
                    problems.push_back("the run was not cut off, and ended with " + shown(cut));
                }
                const Snapshot left = withoutLocks(samplegame::snapshotFolder(work()));
                const bool journalLeft = left.count(filenames::kCountrySweepRecord) > 0;
                figures.finishedByNextStart += journalLeft ? 1 : 0;

                const RunOutcome uninstaller = runWithFault(work(), FaultPlan{}, runUninstaller);
                if (uninstaller.exitStatus != exitstatus::kRefused) {
                    problems.push_back("the uninstaller in the unpatched game ended with " +
                                       shown(uninstaller));
                }
                if (withoutLocks(samplegame::snapshotFolder(work())) != left) {
                    ++figures.notRecovered;
                    problems.push_back("the uninstaller changed the unpatched game");
                }

                // A start that finds the journal finishes or undoes that run and does nothing
                // else: undone, the player starts korvel once more.
                RunOutcome again = runWithFault(work(), FaultPlan{}, runKorvel);
                int expected = journalLeft ? exitstatus::kRecovered : exitstatus::kCompleted;
                if (journalLeft && again.exitStatus == expected &&
                    samplegame::snapshotFolder(work()) == startFolder) {
                    again = runWithFault(work(), FaultPlan{}, runKorvel);
                    expected = exitstatus::kCompleted;
                }
                const Snapshot end = samplegame::snapshotFolder(work());
                const bool oneSweepDone = end == oneSweep || (left == oneSweep && end == twoSweeps);
                if (!oneSweepDone) {
                    ++figures.notRecovered;
                    problems.push_back(
                        "korvel started again left neither one sweep's result: " +
                        samplegame::describeDifferences(oneSweep, end).substr(0, 200));
                }
                if (again.exitStatus != expected) {
                    ++figures.unreported;
                    problems.push_back("korvel started again ended with " + shown(again) +
                                       ", not " + std::to_string(expected));
                }
                countPoint(figures,
                           std::string(callKindName(static_cast<CallKind>(kind))) + " #" +
                               std::to_string(n),
                           end == twoSweeps ? twoSweeps : oneSweep, problems);
            }
        }
        return figures;
    }
};

TEST_P(CombinedFaults, EveryStartEndsDoneOrAsBefore) {
    const Case c = GetParam();
    const Figures figures = c.what == Combination::korvelThenUninstaller
                                ? korvelCutOff(c.mode)
                                : uninstallerCutOff(c.what, c.mode);
    checkFigures(caseName(c), figures);
    // Problems of a point that no figure counts (an abnormal end, a refusal with the wrong
    // status) fail the test too.
    EXPECT_TRUE(figures.problems.empty());
}

std::vector<Case> everyCase() {
    std::vector<Case> cases;
    for (Combination what : {Combination::uninstallerEndedAlone, Combination::powerCut,
                             Combination::korvelThenUninstaller}) {
        for (FaultMode mode : {FaultMode::crash, FaultMode::crashForgettingUnsynced}) {
            cases.push_back({what, mode});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(CutOff, CombinedFaults, ::testing::ValuesIn(everyCase()),
                         [](const auto& test) { return caseName(test.param); });

}  // namespace
}  // namespace faults
