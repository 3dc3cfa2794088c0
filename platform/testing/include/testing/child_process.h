#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// What a finished child program left: for tests and benchmarks, not the programs.
struct ChildResult {
    bool started = false;  // when false, standardError says why, with the system's error code
    int exitCode = -1;
    std::string standardOutput;
    std::string standardError;
    std::size_t peakMemoryBytes = 0;  // the child's peak resident memory, where known
};

// Runs `program` with `arguments` in `workingFolder`, standard input read from `inputFile`,
// standard output and error captured; waits for its end. On Windows a start that fails for a
// reason that may pass (a busy machine short of memory, say) is tried again twice.
ChildResult runProgramCapturing(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::string& workingFolder, const std::string& inputFile);

// The peak resident memory of this process so far, in bytes (0 where unknown).
std::size_t peakMemoryOfThisProcess();

// The full path of this process's own executable ("" where unknown), so that it can start itself.
std::string ownProgramPath();

}  // namespace platform
