#pragma once

#include <cstddef>
#include <string>

#include "platform/file_system.h"

namespace rewriter {

struct InterruptedSweep {
    enum class Found {
        none,            // no journal: the last sweep ended as it should
        finished,        // it was interrupted while it replaced the files; that is complete now
        changedNothing,  // it was interrupted before it replaced any file; its copies are gone
        anotherProgram,  // another program's sweep: nothing was changed; the caller, which knows
                         // the rest of the folder, tells what settles it
        notOurs,         // no sweep's journal, or one that lost lines: nothing was changed
    };
    Found found = Found::none;
    std::string program;    // the program that wrote the journal
    std::size_t files = 0;  // the files it listed
    std::string problem;    // for notOurs: what the player reads
};

// Finishes or undoes what a sweep of `program` that was interrupted in the current folder left,
// as its journal "country_sweep.run" tells: a sweep that had reached its commit is finished, each
// rewritten copy taking its file's name; one that had not is undone, its copies deleted. A sweep
// whose owner's own journal says it committed (`committedByOwner`) is finished too: with the
// copies it had marked made, or else with copies made anew from the files, under a journal
// committed before any of them takes its file's name. Then the journal is deleted. A
// journal of another program, or one that is not a sweep's, changes nothing. Throws
// RewriteError when the journal cannot be read or a file cannot be replaced or deleted; the
// journal then stays, so the next start tries again.
InterruptedSweep FinishInterruptedSweep(platform::FileSystem& files, const std::string& program,
                                        bool committedByOwner = false);

}  // namespace rewriter
