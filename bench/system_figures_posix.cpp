/*
 * Measures processor time with getrusage and writes cached file data out with sync, so that
 * benchmark runs can be compared.
 */
#include <sys/resource.h>
#include <unistd.h>

#include "system_figures.h"

namespace bench {
namespace {

double seconds(const struct timeval& time) {
    // tv_usec counts millionths: 2 s and 500000 us give 2.5.
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

CpuTimes timesOf(int who) {
    struct rusage usage {};
    if (::getrusage(who, &usage) != 0) {
        return {};
    }
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

}  // namespace

CpuTimes cpuTimesOfThisProcess() {
    return timesOf(RUSAGE_SELF);
}

CpuTimes cpuTimesOfEndedChildren() {
    return timesOf(RUSAGE_CHILDREN);
}

void settleFileCache() {
    ::sync();
}

}  // namespace bench
