#pragma once

namespace bench {

// Processor time so far, in seconds: in the program itself and in the system on its behalf;
// negative where the system does not tell it.
struct CpuTimes {
    double user = -1;
    double system = -1;
};

CpuTimes cpuTimesOfThisProcess();
// Of this process's children that have ended and been waited for.
CpuTimes cpuTimesOfEndedChildren();

// Writes the system's unwritten file data to disk, so that a timed run does not wait for what
// the runs before it left; does nothing where the system offers no such call to programs.
void settleFileCache();

}  // namespace bench
