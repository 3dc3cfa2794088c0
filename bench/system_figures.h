#pragma once

namespace bench {

// Processor time (user and system) of this process so far, in seconds.
double cpuSecondsOfThisProcess();

// Processor time of this process's children that have ended and been waited for, in seconds;
// negative where the system does not tell it.
double cpuSecondsOfEndedChildren();

// Writes the system's unwritten file data to disk, so that a timed run does not wait for what
// the runs before it left; does nothing where the system offers no such call to programs.
void settleFileCache();

}  // namespace bench
