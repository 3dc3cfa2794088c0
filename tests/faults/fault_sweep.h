#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fault_run.h"
#include "tests/support/no_byte_lost.h"

namespace faults {

using testsupport::bytesLost;
using testsupport::copyFolder;
using testsupport::Snapshot;

struct Figures {
    std::size_t faultPoints = 0;
    std::size_t bytesLost = 0;
    std::size_t unreported = 0;
    std::size_t recovered = 0;
    std::size_t recoverable = 0;
    std::vector<std::string> problems;
};

// Runs `program` on a fresh copy of `start` once for every call of every kind that a clean run
// makes (among many alike, every `stride`-th one), failing that call or crashing there. After each
// run no byte of `start` may be lost: every file's content must stand somewhere, as it was, as a
// clean run leaves it, or as in one of the `intermediate` states a run passes through on purpose. A
// failed call that left the folder neither as a clean run leaves it nor untouched must have been
// reported (exit status 1, a message on standard error), except for paths that begin with one of
// `quietPaths`, whose removal the program leaves unreported by design. A failed run is followed by
// `recovery` (where given), and the figures count how often that gives `recovered`.
Figures tryEveryFaultPoint(const std::string& root, const std::string& start, FaultMode mode,
                           std::size_t stride, const ProgramRun& program,
                           const ProgramRun& recovery, const Snapshot& recovered,
                           const std::vector<Snapshot>& intermediate = {},
                           const std::vector<std::string>& quietPaths = {});

// One line of figures and the first problems, on standard output.
void printFigures(const std::string& what, const Figures& figures);
// Prints the figures, then expects fault points tried, no byte lost and no failure unreported.
void checkFigures(const std::string& what, const Figures& figures);

}  // namespace faults
