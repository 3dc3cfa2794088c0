/*
 * Makes the calls of a program fail one at a time and adds up what became of its folder. A clean
 * run first yields the number of calls of each kind and the finished folder. From those counts
 * callsToTry picks call numbers, and each one gets its own run on a new copy of the start folder.
 * PromiseCheck judges the outcome against the folder before and after the clean run. The verdicts
 * are summed in Figures, which checkFigures prints and turns into test expectations.
 */
#include "fault_sweep.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "promise_check.h"
#include "samplegame/sample_game.h"

namespace faults {
namespace {

void printCallCounts(const RunOutcome& clean) {
    std::printf("calls of a clean run:");
    for (std::size_t kind = 0; kind < kCallKinds; ++kind) {
        std::printf(" %s %zu;", callKindName(static_cast<CallKind>(kind)), clean.counts[kind]);
    }
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

// Calls of one kind repeat the same pattern once per country file. The first calls of each kind
// (every step before the repetition starts) and the last ones are all tried; of those in between,
// a fixed number spread evenly, each fault mode at other calls, so that the four modes together
// cover four times as many. A fixed number keeps the time of a sweep the same however many calls
// a run makes. PELLOX_FAULT_EVERY_CALL=1 tries them all.
std::vector<std::size_t> callsToTry(std::size_t count, FaultMode mode, const Sample& sample) {
    // Only the presence of the variable counts, so a value of 0 turns it on as well. It is read
    // once per process.
    static const bool everyCall = std::getenv("PELLOX_FAULT_EVERY_CALL") != nullptr;
    std::vector<std::size_t> calls;
    const std::size_t ends = sample.head + sample.tail;
    // Past this return, count is greater than ends + middle, so the unsigned subtractions below
    // cannot wrap and the spacing is above 1, which keeps the picked calls distinct. A count of 0
    // gives an empty list.
    if (everyCall || count <= ends + sample.middle) {
        for (std::size_t n = 1; n <= count; ++n) {
            calls.push_back(n);
        }
        return calls;
    }
    for (std::size_t n = 1; n <= sample.head; ++n) {
        calls.push_back(n);
    }
    // With count 100, head 10, middle 4 and tail 10, the spacing is 80 / 4 = 20. In the first of
    // four modes the shift is 0.5 / 4 = 0.125, which picks calls 13, 33, 53 and 73; the next mode
    // picks 18, 38, 58 and 78. The shift stays below 1, so the last pick never reaches the tail,
    // which starts at 91.
    const double spacing = static_cast<double>(count - ends) / sample.middle;
    const double shift = (static_cast<double>(mode) + 0.5) / kFaultModes;
    for (std::size_t i = 0; i < sample.middle; ++i) {
        calls.push_back(sample.head + 1 + static_cast<std::size_t>((i + shift) * spacing));
    }
    for (std::size_t n = count - sample.tail + 1; n <= count; ++n) {
        calls.push_back(n);
    }
    return calls;
}

Figures tryEveryFaultPoint(const std::string& root, const std::string& start, FaultMode mode,
                           const Promise& promise) {
    const std::string work = root + "/work";
    copyFolder(start, work);
    // The default plan serves as the fault-free run. Its counts bound the sweep, so call n means
    // the same call later only if the program repeats its calls in the same order up to the fault.
    const RunOutcome clean = runWithFault(work, FaultPlan{}, promise.run);
    EXPECT_TRUE(clean.exitStatus == 0 || clean.exitStatus == 2) << clean.standardError;
    printCallCounts(clean);
    const Snapshot before = samplegame::snapshotFolder(start);
    // Must be taken before the loop, which reuses the work folder for each fault point.
    const Snapshot complete = samplegame::snapshotFolder(work);
    // A clean run that changed nothing would let every fault point pass: it proves nothing.
    EXPECT_NE(before, complete) << "the clean run changed nothing";
    PromiseCheck promiseCheck(promise, before, complete);

    const bool verbose = std::getenv("PELLOX_FAULT_VERBOSE") != nullptr;
    Figures figures;
    for (std::size_t kind = 0; kind < kCallKinds; ++kind) {
        figures.calls += clean.counts[kind];
        for (const std::size_t n : callsToTry(clean.counts[kind], mode, kSweepSample)) {
            const FaultPlan plan{static_cast<CallKind>(kind), n, mode};
            // The previous run may have left the folder half changed, so each point begins from
            // the start state again.
            copyFolder(start, work);
            const RunOutcome outcome = runWithFault(work, plan, promise.run);
            const PointVerdict verdict = promiseCheck.check(work, plan, outcome);
            const std::string where =
                std::string(callKindName(plan.kind)) + " #" + std::to_string(n);
            if (verbose) {
                std::fprintf(stderr, "%s: exit %d%s\n", where.c_str(), outcome.exitStatus,
                             verdict.finishedByNextStart ? ", finished by the next start" : "");
            }
            ++figures.faultPoints;
            figures.bytesLost += verdict.bytesLost;
            // recovered and reported are true in the good case, so their absence is counted; the
            // other flags are counted when set.
            figures.notRecovered += verdict.recovered ? 0 : 1;
            figures.unreported += verdict.reported ? 0 : 1;
            figures.reportedAsFailed += verdict.reportedAsFailed ? 1 : 0;
            figures.neverFinished += verdict.neverFinished ? 1 : 0;
            figures.finishedByNextStart += verdict.finishedByNextStart ? 1 : 0;
            figures.recoveryFaults += verdict.recoveryFault ? 1 : 0;
            for (const std::string& problem : verdict.problems) {
                figures.problems.push_back(where + " (exit " + std::to_string(outcome.exitStatus) +
                                           "): " + problem);
            }
        }
    }
    return figures;
}

void printFigures(const std::string& what, const Figures& figures) {
    std::printf(
        "%s: %zu fault points tried (of %zu calls), %zu bytes lost, %zu folders not recovered, "
        "%zu starts that never finish, %zu failures passed off as complete, %zu complete runs "
        "reported as failed; %zu runs finished by the next start, %zu of those starts with a "
        "fault of their own\n",
        what.c_str(), figures.faultPoints, figures.calls, figures.bytesLost, figures.notRecovered,
        figures.neverFinished, figures.unreported, figures.reportedAsFailed,
        figures.finishedByNextStart, figures.recoveryFaults);
    // tryEveryFaultPoint leaves starts at 0, so its figures print without this part.
    if (figures.starts > 0) {
        std::printf(
            "%s: %zu starts after the cut-off runs, %zu changed what their own run must not, %zu "
            "advised starts that led nowhere, %zu starts of the cut-off program without advice\n",
            what.c_str(), figures.starts, figures.othersChanged, figures.adviceLedNowhere,
            figures.unadvisedRestarts);
    }
    // Only the printout stops at 30 problems; the list and the totals above cover them all.
    for (std::size_t i = 0; i < figures.problems.size() && i < 30; ++i) {
        std::printf("  %s\n", figures.problems[i].c_str());
    }
    std::fflush(stdout);
}

void checkFigures(const std::string& what, const Figures& figures) {
    printFigures(what, figures);
    // If the clean run ends without leaving its counts, they are all 0 and no point is tried; the
    // zero checks below would then pass without proving anything.
    EXPECT_GT(figures.faultPoints, 0u);
    EXPECT_EQ(figures.bytesLost, 0u);
    EXPECT_EQ(figures.notRecovered, 0u);
    EXPECT_EQ(figures.neverFinished, 0u);
    EXPECT_EQ(figures.unreported, 0u);
    EXPECT_EQ(figures.reportedAsFailed, 0u);
    EXPECT_EQ(figures.othersChanged, 0u);
    EXPECT_EQ(figures.adviceLedNowhere, 0u);
}

}  // namespace faults
