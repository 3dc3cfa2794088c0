#include "promise_check.h"

#include <algorithm>
#include <filesystem>

#include "exitstatus/exit_status.h"
#include "samplegame/sample_game.h"

namespace faults {
namespace {

bool beginsWithAny(const std::string& path, const std::vector<std::string>& prefixes) {
    for (const std::string& prefix : prefixes) {
        if (path.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

std::string firstLines(const std::string& text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t line = 0; line < count && end != std::string::npos; ++line) {
        end = text.find('\n', end == 0 ? 0 : end + 1);
    }
    std::string shown = end == std::string::npos ? text : text.substr(0, end + 1);
    for (char& c : shown) {
        c = c == '\n' ? ';' : c;
    }
    return shown;
}

// The statuses of a run that completed: anything else tells the caller it did not.
bool completedStatus(int status) {
    return status == 0 || status == 2;
}

}  // namespace

PromiseCheck::PromiseCheck(const Promise& promise, Snapshot before, Snapshot complete)
    : promise_(promise), before_(std::move(before)), complete_(std::move(complete)) {
    forms_.push_back(complete_);
    forms_.insert(forms_.end(), promise_.passingForms.begin(), promise_.passingForms.end());
}

Snapshot PromiseCheck::promised(const Snapshot& folder, bool withoutLocks) const {
    Snapshot kept;
    for (const auto& entry : folder) {
        const bool lock = withoutLocks && beginsWithAny(entry.first, promise_.lockFiles);
        if (!lock && !beginsWithAny(entry.first, promise_.outside)) {
            kept.insert(entry);
        }
    }
    return kept;
}

bool PromiseCheck::settled(const Snapshot& folder, bool withoutLocks) const {
    const Snapshot seen = promised(folder, withoutLocks);
    if (seen == promised(before_, false) || seen == promised(complete_, false)) {
        return true;
    }
    for (const Snapshot& other : promise_.alsoSettled) {
        if (seen == promised(other, false)) {
            return true;
        }
    }
    return false;
}

// How the folder differs from the nearer of the start and the complete result.
std::string PromiseCheck::differences(const Snapshot& folder, bool withoutLocks) const {
    const Snapshot seen = promised(folder, withoutLocks);
    const std::string fromBefore = samplegame::describeDifferences(promised(before_, false), seen);
    const std::string fromComplete =
        samplegame::describeDifferences(promised(complete_, false), seen);
    return fromBefore.size() <= fromComplete.size()
               ? "from the start: " + firstLines(fromBefore, 4)
               : "from the complete result: " + firstLines(fromComplete, 4);
}

const Recovery* PromiseCheck::pendingRecovery(const std::string& folder) const {
    for (const Recovery& recovery : promise_.recoveries) {
        if (std::filesystem::exists(std::filesystem::path(folder) / recovery.record)) {
            return &recovery;
        }
    }
    return nullptr;
}

// The programs depend on nothing but the folder: a folder met before gives the same answer, so
// the round trip runs once for each folder a fault left.
bool PromiseCheck::givesBackOriginal(const std::string& folder, const Snapshot& settledFolder) {
    for (const auto& [seen, answer] : roundTrips_) {
        if (seen == settledFolder) {
            return answer;
        }
    }
    promise_.backToOriginal(folder);
    const bool answer =
        promised(samplegame::snapshotFolder(folder), false) == promised(promise_.original, false);
    roundTrips_.emplace_back(settledFolder, answer);
    return answer;
}

// What is wrong with how a run that ended on its own told its outcome; empty when nothing is.
std::string PromiseCheck::unreportedFailure(const RunOutcome& outcome, bool complete,
                                            const Snapshot& after) const {
    const int status = outcome.exitStatus;
    if (outcome.crashed) {
        return "";
    }
    if (status < 0 || status > 4) {
        return "ended abnormally, status " + std::to_string(status) + " " +
               outcome.standardError.substr(0, 200);
    }
    if (complete) {
        return "";  // its status is checked on its own: a complete run must say so
    }
    if (!promise_.reportsByExitStatus) {
        return outcome.standardError.empty()
                   ? "did not complete, and showed no message: " + differences(after, false)
                   : "";
    }
    if (completedStatus(status)) {
        return "exit " + std::to_string(status) +
               " but the run did not complete: " + differences(after, false);
    }
    if (status == 1 && outcome.standardError.empty()) {
        return "exit 1 without a word on standard error";
    }
    return "";
}

namespace {

bool oneOf(int status, const std::vector<int>& statuses) {
    return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
}

std::string statusProblem(const std::string& what, const RunOutcome& run) {
    return what + ", exit " + std::to_string(run.exitStatus) + ": " +
           firstLines(run.standardError, 2).substr(0, 200);
}

// The fault a start that finishes a run meets: one of the first few calls of the kind the run
// failed at, so that the sample over the run's calls covers the recovery's first steps too.
// A recovery that makes fewer calls of that kind meets none, and is just a plain start.
FaultPlan recoveryPlan(const FaultPlan& plan) {
    constexpr std::size_t kRecoveryCalls = 5;
    return {plan.kind, (plan.callNumber - 1) % kRecoveryCalls + 1, plan.mode};
}

}  // namespace

// The start that finds the run's record, meeting a fault of its own; when that stops it too, one
// more plain start. Each start must end with a status that says what it did: the recovery's own
// when it finished the run, a failure (or a crash) only while the record stays for the next.
bool PromiseCheck::finishPendingRun(const std::string& folder, const Recovery& pending,
                                    const FaultPlan& plan, PointVerdict& verdict) {
    const RunOutcome first = runWithFault(folder, recoveryPlan(plan), pending.start);
    const Recovery* still = pendingRecovery(folder);
    if (first.faultFired) {
        verdict.recoveryFault = true;
        const bool statusFits = first.crashed || oneOf(first.exitStatus, pending.exitStatuses) ||
                                (still != nullptr && (first.exitStatus == exitstatus::kFailed ||
                                                      first.exitStatus == exitstatus::kRefused));
        if (!statusFits) {
            verdict.recovered = false;
            verdict.problems.push_back(statusProblem(
                "the next start, finding " + pending.record + " and meeting a fault", first));
        }
        if (still == nullptr) {
            return first.crashed;
        }
        const RunOutcome second = runWithFault(folder, FaultPlan{}, still->start);
        if (!oneOf(second.exitStatus, still->exitStatuses)) {
            verdict.recovered = false;
            verdict.problems.push_back(statusProblem(
                "the start after a recovery that met a fault, finding " + still->record, second));
        }
    } else if (!oneOf(first.exitStatus, pending.exitStatuses)) {
        verdict.recovered = false;
        verdict.problems.push_back(
            statusProblem("the next start, finding " + pending.record, first));
    }
    if (const Recovery* left = pendingRecovery(folder)) {
        verdict.neverFinished = true;
        verdict.problems.push_back(left->record + " stays after the starts that should finish it");
    }
    return false;
}

PointVerdict PromiseCheck::check(const std::string& folder, const FaultPlan& plan,
                                 const RunOutcome& outcome) {
    PointVerdict verdict;
    Snapshot after = samplegame::snapshotFolder(folder);

    const Recovery* pending = pendingRecovery(folder);
    const bool complete =
        pending == nullptr && promised(after, false) == promised(complete_, false);
    const std::string unreported = unreportedFailure(outcome, complete, after);
    if (!unreported.empty()) {
        verdict.reported = false;
        verdict.problems.push_back(unreported);
    }
    if (complete && !outcome.crashed && !completedStatus(outcome.exitStatus)) {
        verdict.reportedAsFailed = true;
        verdict.problems.push_back(statusProblem("the run completed but said it failed", outcome));
    }

    bool lastStartCrashed = outcome.crashed;
    if (pending != nullptr) {
        verdict.finishedByNextStart = true;
        lastStartCrashed = finishPendingRun(folder, *pending, plan, verdict);
        after = samplegame::snapshotFolder(folder);
    }

    // A run that died before it kept a record may have left new copies of its own beside the
    // files: its next plain start must deal with them.
    bool restarted = false;
    if (pending == nullptr && outcome.crashed && !settled(after, true)) {
        verdict.finishedByNextStart = true;
        restarted = true;
        runWithFault(folder, FaultPlan{}, promise_.run);
        after = samplegame::snapshotFolder(folder);
    }

    // Where the starts left the folder, every file's bytes stand under its own path, as they
    // were or in a form a run passes through, or where a complete run moves them.
    verdict.bytesLost = bytesLost(before_, forms_, after);
    if (verdict.bytesLost > 0) {
        verdict.problems.push_back(std::to_string(verdict.bytesLost) + " bytes lost");
    }

    // Only a start that died, with no start after it, may have left its lock file.
    const bool withoutLocks = lastStartCrashed && !restarted;
    if (!settled(after, withoutLocks)) {
        verdict.recovered = false;
        verdict.problems.push_back(
            std::string(pending != nullptr || restarted ? "after the next start, "
                                                        : "right after the run, ") +
            "neither the start nor the complete result, " + differences(after, withoutLocks));
    } else if (promise_.backToOriginal && !givesBackOriginal(folder, after)) {
        verdict.recovered = false;
        verdict.problems.push_back(
            "settled, but one more start (and \"/uninstall\" if patched) does not give back the "
            "original folder");
    }
    return verdict;
}

}  // namespace faults
