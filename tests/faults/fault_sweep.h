#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fault_run.h"
#include "tests/support/no_byte_lost.h"

namespace faults {

using testsupport::bytesLost;
using testsupport::copyFolder;
using testsupport::Snapshot;

// A run record that tells of an unfinished run, and the start that finishes or undoes it.
struct Recovery {
    std::string record;             // relative to the folder
    ProgramRun start;               // its plain start
    std::vector<int> exitStatuses;  // what that start may end with when it finishes the run
};

// What a program promises about its folder, whatever call fails and however its run ends: right
// after a run that ended on its own, or after the start that finishes an interrupted one, the
// folder is as it was before the run or as a complete run leaves it, byte for byte.
struct Promise {
    ProgramRun run;
    std::vector<Recovery> recoveries;
    // Lock files a run that died may leave until the next start takes them.
    std::vector<std::string> lockFiles;
    // Path prefixes that the promise leaves out (pictures and tools removed at the end without a
    // word, by design); only the guard that no byte is lost covers them.
    std::vector<std::string> outside;
    // Folders the run may also settle in, besides the start and the complete result.
    std::vector<Snapshot> alsoSettled;
    // Forms of files that a run passes through: no byte counts as lost in them.
    std::vector<Snapshot> passingForms;
    // A run that did not complete says so by its exit status (with words on standard error for a
    // failure); a program without a console says so in a message box (standard error natively).
    bool reportsByExitStatus = true;
    // When set: run in a folder that settled, it must give back `original` (one more plain start
    // and, if the patch is then installed, one "/uninstall").
    std::function<void(const std::string& folder)> backToOriginal;
    Snapshot original;
};

struct Figures {
    std::size_t calls = 0;  // of a clean run, all kinds
    std::size_t faultPoints = 0;
    std::size_t bytesLost = 0;
    std::size_t notRecovered = 0;
    std::size_t unreported = 0;           // a changed folder with the exit status of a complete run
    std::size_t reportedAsFailed = 0;     // a complete folder with the exit status of a failure
    std::size_t neverFinished = 0;        // a record that the starts after the run left in place
    std::size_t finishedByNextStart = 0;  // runs whose record the next start had to finish
    std::size_t recoveryFaults = 0;       // starts after the run that met a fault of their own
    // The starts a player makes after a run that was cut off (the pair runs).
    std::size_t starts = 0;
    std::size_t othersChanged = 0;      // a start changed what neither its run nor a journal may
    std::size_t adviceLedNowhere = 0;   // the advised start is not there, or changes nothing
    std::size_t unadvisedRestarts = 0;  // told nothing, the player started the cut-off program
    std::vector<std::string> problems;
};

// How many calls of each kind are tried at its start, in its middle and at its end (set per
// build: the sanitizer build runs ten times slower).
struct Sample {
    std::size_t head;
    std::size_t middle;
    std::size_t tail;
};
constexpr Sample kSweepSample{PELLOX_FAULT_HEAD_CALLS, PELLOX_FAULT_MIDDLE_CALLS,
                              PELLOX_FAULT_TAIL_CALLS};

// The calls of one kind, of `count` made by a clean run, that a sweep in `mode` tries (1-based).
std::vector<std::size_t> callsToTry(std::size_t count, FaultMode mode, const Sample& sample);

// Runs the promised program on a fresh copy of `start` once for every call of every kind that a
// clean run makes (among many alike, a sample), with the fault `mode` aimed at that call, and
// checks the promise after each run. The first problems are kept for the report.
Figures tryEveryFaultPoint(const std::string& root, const std::string& start, FaultMode mode,
                           const Promise& promise);

// One line of figures and the first problems, on standard output.
void printFigures(const std::string& what, const Figures& figures);
// Prints the figures, then expects fault points tried, no byte lost, every folder recovered by
// starts that finish, no failure passed off as a complete run and no complete run as a failure.
void checkFigures(const std::string& what, const Figures& figures);

}  // namespace faults
