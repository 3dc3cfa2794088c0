#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "failing_file_system.h"
#include "platform/platform.h"

namespace faults {

// One run of a program's logic, in-process, over a platform whose calls can fail.
using ProgramRun = std::function<int(platform::Platform& system)>;

struct RunOutcome {
    bool crashed = false;  // ended by an injected crash
    int exitStatus = -1;
    std::string standardError;
    bool faultFired = false;
    std::array<std::size_t, kCallKinds> counts{};  // calls made, by kind (runs that end normally)
};

// Runs `program` in a child process whose current folder is `folder`, with standard input at
// its end and the planned fault armed. The child cannot disturb this process's state.
RunOutcome runWithFault(const std::string& folder, const FaultPlan& plan,
                        const ProgramRun& program);

}  // namespace faults
