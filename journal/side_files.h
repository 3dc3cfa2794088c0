#pragma once

#include <optional>
#include <string>
#include <vector>

#include "journal/journal.h"
#include "platform/file_system.h"

// The one step every recovery is made of, and the two ways a run is put right with it. Each
// looks at the folder before it acts, so when it is itself interrupted it is simply done again.
namespace journal {

// Where putting a run right stopped: at which side file, doing what, and why.
struct SideStepFailure {
    enum class Call {
        lookAtSide,  // the system could not tell whether the side file is there
        deleteLive,  // the live file cannot go to make way for its side file (read-only, a
                     // folder, held by another program, access denied)
        renameSide,  // the side file could not take the live name; both are as they were
        deleteSide,  // a side file no longer needed could not be deleted
    };
    SideFile side;
    Call call = Call::deleteLive;
    platform::Status why;
};

// The side file takes the live name, replacing the live file (if there) in the same step.
// Nothing to do when the side file is gone: the step was done already.
[[nodiscard]] std::optional<SideStepFailure> takeLiveName(platform::FileSystem& files,
                                                          const SideFile& side);

// The path a failed call was about.
const std::string& pathOf(const SideStepFailure& failure);

// What stopped the step, in the one wording all programs use: the file and what cannot be done
// with it. The program adds the system's reason and where that leaves its run.
struct StoppedStep {
    std::string file;
    std::string what;
};
StoppedStep describe(const SideStepFailure& failure);

// Puts the old content back: newest side file first, each holding old content takes the live
// name; the side files holding new content are deleted.
[[nodiscard]] std::optional<SideStepFailure> rollBack(platform::FileSystem& files,
                                                      const std::vector<SideFile>& sides);

// Keeps the new content: each side file holding new content takes the live name, in order; the
// side files holding old content are deleted (a read-only one too: it is the run's own file).
[[nodiscard]] std::optional<SideStepFailure> rollForward(platform::FileSystem& files,
                                                         const std::vector<SideFile>& sides);

}  // namespace journal
