#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fault_sweep.h"

namespace faults {

// What one run with a fault showed.
struct PointVerdict {
    std::size_t bytesLost = 0;
    bool recovered = true;
    bool reported = true;
    bool reportedAsFailed = false;
    bool neverFinished = false;
    bool finishedByNextStart = false;
    bool recoveryFault = false;
    std::vector<std::string> problems;
};

// Checks the promise on the folder a run with a fault left, starting the program once more
// where a record of an unfinished run is left.
class PromiseCheck {
  public:
    PromiseCheck(const Promise& promise, Snapshot before, Snapshot complete);

    // `plan` is the fault the run met; the start that finishes it meets one of the same kind.
    PointVerdict check(const std::string& folder, const FaultPlan& plan, const RunOutcome& outcome);

  private:
    // The folder as the promise sees it: without the paths it leaves out and, right after a run
    // that died, without the lock files it may have left.
    Snapshot promised(const Snapshot& folder, bool withoutLocks) const;
    bool settled(const Snapshot& folder, bool withoutLocks) const;
    std::string differences(const Snapshot& folder, bool withoutLocks) const;
    std::string unreportedFailure(const RunOutcome& outcome, bool complete,
                                  const Snapshot& after) const;
    const Recovery* pendingRecovery(const std::string& folder) const;
    // True when the last start was ended by a fault of its own, which may leave its lock file.
    bool finishPendingRun(const std::string& folder, const Recovery& pending, const FaultPlan& plan,
                          PointVerdict& verdict);
    bool givesBackOriginal(const std::string& folder, const Snapshot& settledFolder);

    const Promise& promise_;
    Snapshot before_;
    Snapshot complete_;
    std::vector<Snapshot> forms_;
    std::vector<std::pair<Snapshot, bool>> roundTrips_;
};

}  // namespace faults
