#pragma once

#include <functional>
#include <string>

#include "journal/journal.h"
#include "platform/file_system.h"

// What a start makes of a journal it finds in the folder: one examination for all three
// programs. The file and the format are judged here; each program adds only its own check of the
// journal's lines and of what its run leaves in the folder.
namespace journal {

struct Examination {
    enum class Found {
        nothing,         // no journal: the last run ended as it should
        changedNothing,  // cut short before its plan was complete, and nothing says its run began
        ours,            // every line one the program writes: its run is to finish or to undo
        refused,         // not one it writes, or one that lost lines: nothing is to be changed
        unreadable,      // there, but the system cannot read it
    };
    Found found = Found::nothing;
    Journal journal;           // for `ours`
    std::string reason;        // for `refused`: the end of a sentence about the journal's file
    platform::Status failure;  // for `unreadable`: the system's reason
};

// What the program adds. Each returns empty when all is well, else the end of a sentence about
// the journal's file that says what is wrong.
struct JournalChecks {
    // A complete plan: is every line one the program writes ("is not a journal of ...")?
    std::function<std::string(const Journal&)> lines;
    // A journal cut short while its plan was written tells of a run that changed nothing, unless
    // what that run leaves is (or may be) in the folder: then the journal lost lines since.
    std::function<std::string(platform::FileSystem&)> runBegan;
};

Examination examineJournal(platform::FileSystem& files, const std::string& path,
                           const JournalChecks& checks);

// The one sentence for a journal that cannot be read; the program adds what to do, and ends with
// exit status 1, its journal left for the start after the cause is fixed.
std::string unreadableJournalText(const std::string& path, const platform::Status& failure);

}  // namespace journal
