#pragma once

#include <string>
#include <vector>

#include "platform/status.h"

namespace platform::posix {

// How a child's standard streams are set up: -1 leaves a stream as this process has it.
struct ChildStreams {
    int input = -1;
    int output = -1;
    int error = -1;
};

// Starts `program` (a path; argv[0] is the path as given) in `workingFolder` (empty: this
// process's own). A relative program path is taken from this process's current folder, not
// from the working folder. Fails with the system's reason when the program cannot be started;
// the start has then left no child behind.
Status spawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workingFolder, const ChildStreams& streams, int* processId);

// Waits for the child's end; its exit code (128 + signal when a signal ended it), and its peak
// resident memory in bytes when `peakMemoryBytes` is given.
int waitForChild(int processId, std::size_t* peakMemoryBytes);

}  // namespace platform::posix
