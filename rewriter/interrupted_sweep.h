#pragma once

#include <cstddef>
#include <string>

#include "platform/file_system.h"

namespace rewriter {

struct InterruptedSweep {
    enum class Found {
        none,            // no record: the last sweep ended as it should
        finished,        // its replacement was interrupted and is now complete
        changedNothing,  // it was interrupted before it replaced any file; its copies are gone
    };
    Found found = Found::none;
    std::string program;    // the program that wrote the record
    std::size_t files = 0;  // the files it listed
};

// Finishes what a sweep that was interrupted while it replaced the country files of the current
// folder left undone, as its record "country_sweep.run" tells: each listed file whose rewritten
// copy is still there is deleted (if it still is) and the copy renamed to its name; then the
// record is deleted. A record cut short was never followed by a replacement: only the copies and
// the record are deleted. Throws RewriteError when that cannot be done; the record then stays,
// so the next start tries again.
InterruptedSweep FinishInterruptedSweep(platform::FileSystem& files);

}  // namespace rewriter
