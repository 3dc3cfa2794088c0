#include "fault_sweep.h"

#include <cstdio>
#include <cstdlib>

#include "promise_check.h"
#include "samplegame/sample_game.h"

namespace faults {
namespace {

// Calls of one kind repeat the same pattern once per country file. The first calls of each kind
// (every step before the repetition starts) and the last ten are tried, and every `stride`-th in
// between, each fault mode at other calls, so that the four modes together cover four times as
// many. The sanitizer build, ten times slower, takes fewer of the first ones.
// PELLOX_FAULT_EVERY_CALL=1 tries them all.
bool worthTrying(std::size_t n, std::size_t count, std::size_t stride, FaultMode mode) {
    static const bool everyCall = std::getenv("PELLOX_FAULT_EVERY_CALL") != nullptr;
    const std::size_t head = stride > 20 ? 15 : 40;
    const std::size_t shift = static_cast<std::size_t>(mode) * stride / kFaultModes;
    return everyCall || stride <= 1 || n <= head || n + 10 > count || (n + shift) % stride == 0;
}

void printCallCounts(const RunOutcome& clean) {
    std::printf("calls of a clean run:");
    for (std::size_t kind = 0; kind < kCallKinds; ++kind) {
        std::printf(" %s %zu;", callKindName(static_cast<CallKind>(kind)), clean.counts[kind]);
    }
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

Figures tryEveryFaultPoint(const std::string& root, const std::string& start, FaultMode mode,
                           std::size_t stride, const Promise& promise) {
    const std::string work = root + "/work";
    copyFolder(start, work);
    const RunOutcome clean = runWithFault(work, FaultPlan{}, promise.run);
    EXPECT_TRUE(clean.exitStatus == 0 || clean.exitStatus == 2) << clean.standardError;
    printCallCounts(clean);
    PromiseCheck promiseCheck(promise, samplegame::snapshotFolder(start),
                              samplegame::snapshotFolder(work));

    const bool verbose = std::getenv("PELLOX_FAULT_VERBOSE") != nullptr;
    Figures figures;
    for (std::size_t kind = 0; kind < kCallKinds; ++kind) {
        for (std::size_t n = 1; n <= clean.counts[kind]; ++n) {
            if (!worthTrying(n, clean.counts[kind], stride, mode)) {
                continue;
            }
            const FaultPlan plan{static_cast<CallKind>(kind), n, mode};
            copyFolder(start, work);
            const RunOutcome outcome = runWithFault(work, plan, promise.run);
            const PointVerdict verdict = promiseCheck.check(work, outcome);
            const std::string where =
                std::string(callKindName(plan.kind)) + " #" + std::to_string(n);
            if (verbose) {
                std::fprintf(stderr, "%s: exit %d%s\n", where.c_str(), outcome.exitStatus,
                             verdict.finishedByNextStart ? ", finished by the next start" : "");
            }
            ++figures.faultPoints;
            figures.bytesLost += verdict.bytesLost;
            figures.notRecovered += verdict.recovered ? 0 : 1;
            figures.unreported += verdict.reported ? 0 : 1;
            figures.finishedByNextStart += verdict.finishedByNextStart ? 1 : 0;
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
        "%s: %zu fault points tried, %zu bytes lost, %zu folders not recovered, %zu failures "
        "passed off as complete; %zu runs finished by the next start\n",
        what.c_str(), figures.faultPoints, figures.bytesLost, figures.notRecovered,
        figures.unreported, figures.finishedByNextStart);
    for (std::size_t i = 0; i < figures.problems.size() && i < 30; ++i) {
        std::printf("  %s\n", figures.problems[i].c_str());
    }
    std::fflush(stdout);
}

void checkFigures(const std::string& what, const Figures& figures) {
    printFigures(what, figures);
    EXPECT_GT(figures.faultPoints, 0u);
    EXPECT_EQ(figures.bytesLost, 0u);
    EXPECT_EQ(figures.notRecovered, 0u);
    EXPECT_EQ(figures.unreported, 0u);
}

}  // namespace faults
