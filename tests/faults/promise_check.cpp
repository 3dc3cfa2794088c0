#include "promise_check.h"

#include <filesystem>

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
        return "";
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

PointVerdict PromiseCheck::check(const std::string& folder, const RunOutcome& outcome) {
    PointVerdict verdict;
    Snapshot after = samplegame::snapshotFolder(folder);
    verdict.bytesLost = bytesLost(before_, forms_, after);
    if (verdict.bytesLost > 0) {
        verdict.problems.push_back(std::to_string(verdict.bytesLost) + " bytes lost");
    }

    const Recovery* pending = pendingRecovery(folder);
    const bool complete =
        pending == nullptr && promised(after, false) == promised(complete_, false);
    const std::string unreported = unreportedFailure(outcome, complete, after);
    if (!unreported.empty()) {
        verdict.reported = false;
        verdict.problems.push_back(unreported);
    }

    if (pending != nullptr) {
        verdict.finishedByNextStart = true;
        const RunOutcome next = runWithFault(folder, FaultPlan{}, pending->start);
        if (pending->exitStatus >= 0 && next.exitStatus != pending->exitStatus) {
            verdict.recovered = false;
            verdict.problems.push_back("the next start, finding " + pending->record +
                                       ", ended with " + std::to_string(next.exitStatus) +
                                       ", not " + std::to_string(pending->exitStatus) + ": " +
                                       next.standardError.substr(0, 200));
        }
        after = samplegame::snapshotFolder(folder);
    }

    // A run that died before it kept a record may have left new copies of its own beside the
    // files (korvel's ".new" copies): its next plain start takes them over and completes the run.
    bool restarted = false;
    if (pending == nullptr && outcome.crashed && !settled(after, true)) {
        verdict.finishedByNextStart = true;
        restarted = true;
        runWithFault(folder, FaultPlan{}, promise_.run);
        after = samplegame::snapshotFolder(folder);
    }

    // Only a run that died, with no start after it, may have left its lock file.
    const bool withoutLocks = outcome.crashed && pending == nullptr && !restarted;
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
