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
    std::string standardOutput;  // the console's texts (the installer's notes and advice)
    bool faultFired = false;
    std::array<std::size_t, kCallKinds> counts{};  // calls made, by kind (runs that end normally)
};

// The program a run starts and waits for (the installer the uninstaller starts), run in-process
// over the failing layer in place of its executable, with a fault of its own.
struct StartedProgram {
    ProgramRun run;
    FaultPlan plan;
    // When the planned fault ends the starting run at the call that starts this program, this
    // program runs to its end first, as when the starting run alone is ended (in the task
    // manager, say). Otherwise a crash of this program ends the starting run too (a power cut).
    bool outlivesTheStartingRun = false;
};

// Runs `program` in a child process whose current folder is `folder`, with standard input at
// its end and the planned fault armed. The child cannot disturb this process's state. `started`,
// when given, stands in for every program the run starts and waits for.
RunOutcome runWithFault(const std::string& folder, const FaultPlan& plan, const ProgramRun& program,
                        const StartedProgram* started = nullptr);

}  // namespace faults
