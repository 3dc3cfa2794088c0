#include <windows.h>

#include "system_figures.h"

namespace bench {
namespace {

double seconds(const FILETIME& time) {
    const ULONGLONG ticks =
        (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return static_cast<double>(ticks) / 1e7;  // 100 ns ticks
}

}  // namespace

CpuTimes cpuTimesOfThisProcess() {
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) {
        return {};
    }
    return {seconds(user), seconds(kernel)};
}

// The child's handle stays inside the platform layer's runner.
CpuTimes cpuTimesOfEndedChildren() {
    return {};
}

// Windows flushes only single files or whole volumes (the latter needs administrator rights).
void settleFileCache() {}

}  // namespace bench
