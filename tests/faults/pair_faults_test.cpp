// Every ordered pair of the four starts a player makes (install, "/uninstall", the uninstaller,
// korvel): the first cut off at its calls (killed, or by a power cut that takes back what was not
// flushed), then each of the four started, then the starts its message advises, as a player reads
// it, until no journal is left (at most three starts after the cut-off). After every start the
// folder is one its player could have meant, the start changed only what its own run or the
// finishing of a journal it found may change, and its status and words tell what it did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fault_sweep.h"
#include "rewriter_fault_game.h"
#include "samplegame/sample_game.h"
#include "start_chain.h"
#include "tests/support/swap_pair_states.h"

namespace faults {
namespace {

struct Case {
    Start cutOff;
    FaultMode mode;
};

std::string caseName(const Case& c) {
    return std::string(startName(c.cutOff)) + "_" + faultModeName(c.mode);
}

class PairFaults : public RewriterGame, public ::testing::WithParamInterface<Case> {
  protected:
    // The game with the uninstaller's files, unpatched (where the installer starts) and patched
    // (where the others do).
    void SetUp() override {
        makeStart(true, false, false);
        copyFolder(start(), patched());
        ASSERT_EQ(runWithFault(patched(), FaultPlan{}, runInstallerPlainStart).exitStatus, 0);
        expectDistinctContents(samplegame::snapshotFolder(start()));
    }
    std::string patched() const { return root_.path() + "/patched"; }
    std::string work() const { return root_.path() + "/work"; }
    std::string cut() const { return root_.path() + "/cut"; }
};

TEST_P(PairFaults, EveryStartAfterTheCutOffEndsInAMeantState) {
    const Case c = GetParam();
    const std::string from = c.cutOff == Start::install ? start() : patched();
    const Snapshot unpatched = samplegame::snapshotFolder(start());
    const Snapshot patchedGame = samplegame::snapshotFolder(patched());

    const std::string scratch = root_.path() + "/chain";
    std::filesystem::create_directories(scratch);
    copyFolder(from, scratch + "/before");
    copyFolder(from, scratch + "/complete");
    const RunOutcome clean =
        runWithFault(scratch + "/complete", FaultPlan{}, programOf(c.cutOff), startedBy(c.cutOff));
    ASSERT_TRUE(clean.exitStatus == 0 || clean.exitStatus == 2) << clean.standardError;
    const KnownFolder before{StartChain::asSeen(samplegame::snapshotFolder(scratch + "/before")),
                             scratch + "/before"};
    const KnownFolder complete{
        StartChain::asSeen(samplegame::snapshotFolder(scratch + "/complete")),
        scratch + "/complete"};
    ASSERT_NE(before.seen, complete.seen) << "the clean run changed nothing";

    // Forms of the swap pair's files an exchange passes through, either way.
    std::vector<Snapshot> passing = testsupport::swapPairStates(unpatched, patchedGame);
    for (const Snapshot& back : testsupport::swapPairStates(patchedGame, unpatched)) {
        passing.push_back(back);
    }
    passing.push_back(clubsExchangedOnly());
    StartChain chain(scratch, before, complete, c.cutOff, passing);

    // Fewer calls of each kind than a program's runs alone: each point here costs four chains
    // of starts, and the runs alone have tried the calls in between already.
    constexpr Sample kPairSample{3, 3, 2};
    Figures figures;
    for (std::size_t kind = 0; kind < kCallKinds; ++kind) {
        figures.calls += clean.counts[kind];
        for (const std::size_t n : callsToTry(clean.counts[kind], c.mode, kPairSample)) {
            const FaultPlan plan{static_cast<CallKind>(kind), n, c.mode};
            copyFolder(from, cut());
            const RunOutcome outcome =
                runWithFault(cut(), plan, programOf(c.cutOff), startedBy(c.cutOff));
            const std::string where =
                std::string(callKindName(plan.kind)) + " #" + std::to_string(n);
            ++figures.faultPoints;
            if (!outcome.crashed) {
                figures.problems.push_back(where + ": not cut off, ended with exit " +
                                           std::to_string(outcome.exitStatus));
                continue;
            }
            for (const Start next : kEveryStart) {
                copyFolder(cut(), work());
                chain.follow(work(), next, where, figures);
            }
        }
    }
    checkFigures(caseName(c), figures);
    // Problems no figure counts (a run that was not cut off) fail the test too.
    EXPECT_TRUE(figures.problems.empty());
}

std::vector<Case> everyCase() {
    std::vector<Case> cases;
    for (const Start cutOff : kEveryStart) {
        for (FaultMode mode : {FaultMode::crash, FaultMode::crashForgettingUnsynced}) {
            cases.push_back({cutOff, mode});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(CutOff, PairFaults, ::testing::ValuesIn(everyCase()),
                         [](const auto& test) { return caseName(test.param); });

}  // namespace
}  // namespace faults
