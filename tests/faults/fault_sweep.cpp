#include "fault_sweep.h"

#include <cstdio>
#include <cstdlib>

#include "samplegame/sample_game.h"

namespace faults {
namespace {

Snapshot withoutPaths(const Snapshot& snapshot, const std::vector<std::string>& prefixes) {
    Snapshot kept;
    for (const auto& entry : snapshot) {
        bool quiet = false;
        for (const std::string& prefix : prefixes) {
            quiet = quiet || entry.first.rfind(prefix, 0) == 0;
        }
        if (!quiet) {
            kept.insert(entry);
        }
    }
    return kept;
}

// Calls of one kind repeat the same pattern once per country file. The first calls of each
// kind (every step before the repetition starts) and the last ten are tried, and every
// `stride`-th in between; the sanitizer build, ten times slower, takes fewer of the first ones.
// PELLOX_FAULT_EVERY_CALL=1 tries them all.
bool worthTrying(std::size_t n, std::size_t count, std::size_t stride) {
    static const bool everyCall = std::getenv("PELLOX_FAULT_EVERY_CALL") != nullptr;
    const std::size_t head = stride > 10 ? 15 : 60;
    return everyCall || stride <= 1 || n <= head || n + 10 > count || n % stride == 0;
}

}  // namespace

Figures tryEveryFaultPoint(const std::string& root, const std::string& start, FaultMode mode,
                           std::size_t stride, const ProgramRun& program,
                           const ProgramRun& recovery, const Snapshot& recovered,
                           const std::vector<Snapshot>& intermediate,
                           const std::vector<std::string>& quietPaths) {
    const std::string work = root + "/work";
    copyFolder(start, work);
    const RunOutcome clean = runWithFault(work, FaultPlan{}, program);
    EXPECT_EQ(clean.exitStatus, 0) << clean.standardError;
    const Snapshot before = samplegame::snapshotFolder(start);
    const Snapshot complete = samplegame::snapshotFolder(work);
    std::vector<Snapshot> expected{complete};
    expected.insert(expected.end(), intermediate.begin(), intermediate.end());
    std::printf("calls of a clean run:");
    for (std::size_t kind = 0; kind < kCallKinds; ++kind) {
        std::printf(" %s %zu;", callKindName(static_cast<CallKind>(kind)), clean.counts[kind]);
    }
    std::printf("\n");
    std::fflush(stdout);

    const bool verbose = std::getenv("PELLOX_FAULT_VERBOSE") != nullptr;
    Figures figures;
    for (std::size_t kind = 0; kind < kCallKinds; ++kind) {
        for (std::size_t n = 1; n <= clean.counts[kind]; ++n) {
            if (!worthTrying(n, clean.counts[kind], stride)) {
                continue;
            }
            const FaultPlan plan{static_cast<CallKind>(kind), n, mode};
            copyFolder(start, work);
            const RunOutcome outcome = runWithFault(work, plan, program);
            const Snapshot after = samplegame::snapshotFolder(work);
            const std::size_t lost = bytesLost(before, expected, after);
            const std::string where =
                std::string(callKindName(plan.kind)) + " #" + std::to_string(n);
            if (verbose) {
                std::fprintf(stderr, "%s: exit %d\n", where.c_str(), outcome.exitStatus);
            }
            ++figures.faultPoints;
            figures.bytesLost += lost;
            if (lost > 0) {
                figures.problems.push_back(where + ": " + std::to_string(lost) + " bytes lost");
            }
            if (!outcome.crashed && outcome.exitStatus != 0 && outcome.exitStatus != 1) {
                figures.problems.push_back(where + ": ended abnormally, status " +
                                           std::to_string(outcome.exitStatus));
                ++figures.unreported;
            }
            // A run that ends as cleanly as a clean run, or that changed nothing at all (a probe
            // that failed reads as a missing file: the run refuses with its message), is fine.
            const Snapshot loud = withoutPaths(after, quietPaths);
            if (mode == FaultMode::crash || loud == withoutPaths(complete, quietPaths) ||
                loud == withoutPaths(before, quietPaths)) {
                continue;
            }
            // Failed commands are told by the interpreter's own words, not the injected text.
            const bool reported = outcome.exitStatus == 1 && !outcome.standardError.empty();
            if (!reported) {
                ++figures.unreported;
                figures.problems.push_back(where + ": folder differs from a clean run, exit " +
                                           std::to_string(outcome.exitStatus) +
                                           ", stderr: " + outcome.standardError.substr(0, 300));
            }
            if (!recovery) {
                continue;
            }
            ++figures.recoverable;
            runWithFault(work, FaultPlan{}, recovery);
            if (samplegame::snapshotFolder(work) == recovered) {
                ++figures.recovered;
            }
        }
    }
    return figures;
}

void printFigures(const std::string& what, const Figures& figures) {
    std::printf(
        "%s: %zu fault points tried, %zu bytes lost, %zu failures unreported, "
        "%zu of %zu failed runs brought back by one clean run afterwards\n",
        what.c_str(), figures.faultPoints, figures.bytesLost, figures.unreported, figures.recovered,
        figures.recoverable);
    for (std::size_t i = 0; i < figures.problems.size() && i < 30; ++i) {
        std::printf("  %s\n", figures.problems[i].c_str());
    }
}

void checkFigures(const std::string& what, const Figures& figures) {
    printFigures(what, figures);
    EXPECT_GT(figures.faultPoints, 0u);
    EXPECT_EQ(figures.bytesLost, 0u);
    EXPECT_EQ(figures.unreported, 0u);
}

}  // namespace faults
