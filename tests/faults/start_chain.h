#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fault_sweep.h"
#include "player_advice.h"

namespace faults {

// A folder met on the way, kept on disk so that a clean start can be tried in a copy of it.
struct KnownFolder {
    Snapshot seen;  // as the checks see it: without locks and the uninstaller's passing notes
    std::string folder;
};

// What a clean start makes of a folder.
struct CleanStart {
    KnownFolder end;
    int exitStatus = -1;
    bool started = false;  // false when its program is not in the folder for the player to start
};

// The starts after a run that was cut off, as a player makes them: one start of any program,
// then the starts its message advises, until no journal is left (at most three starts). After
// every start it checks that the folder is in a state its player could have meant (each start
// done completely or not at all, from the state before the cut-off run), that the start changed
// nothing but what its own run, or the finishing of a journal it found, may change, and that its
// status and message tell what it did.
class StartChain {
  public:
    // `before` and `complete`: the folder before the cut-off run and as its complete run leaves
    // it; `scratch` a folder for the copies the clean starts are tried in.
    StartChain(std::string scratch, KnownFolder before, KnownFolder complete, Start cutOff,
               std::vector<Snapshot> passingForms);

    // The player's starts in `folder`, which the cut-off run left, beginning with `first`;
    // counted into `figures`, each problem prefixed by `where`.
    void follow(const std::string& folder, Start first, const std::string& where, Figures& figures);

    static Snapshot asSeen(const Snapshot& folder);
    static bool journalIn(const Snapshot& seen);

  private:
    const CleanStart& cleanStart(Start start, const KnownFolder& from);
    // Where the programs owning the folder's journals leave it (clean starts, in a copy), and
    // the status of the first of them; the folder itself when it holds no journal.
    std::pair<KnownFolder, int> settled(const KnownFolder& from);
    KnownFolder keep(const std::string& folder);
    void addEveryEnd(Start start, std::vector<KnownFolder>& meant);
    // Checks one start that went from `found` to `left`; returns its problems.
    std::vector<std::string> checkStart(Start start, const KnownFolder& found,
                                        const KnownFolder& left, const RunOutcome& outcome,
                                        const std::vector<KnownFolder>& meant, Figures& figures);

    std::string scratch_;
    KnownFolder before_;
    KnownFolder complete_;
    Start cutOff_;
    std::vector<Snapshot> passingForms_;
    std::size_t kept_ = 0;
    std::map<std::pair<Start, Snapshot>, CleanStart> cleanStarts_;
    std::map<Snapshot, std::pair<KnownFolder, int>> settledFolders_;
};

}  // namespace faults
