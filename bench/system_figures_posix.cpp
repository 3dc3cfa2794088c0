#include <sys/resource.h>
#include <unistd.h>

#include "system_figures.h"

namespace bench {
namespace {

double seconds(const struct rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double secondsOf(int who) {
    struct rusage usage {};
    return ::getrusage(who, &usage) == 0 ? seconds(usage) : -1.0;
}

}  // namespace

double cpuSecondsOfThisProcess() {
    return secondsOf(RUSAGE_SELF);
}

double cpuSecondsOfEndedChildren() {
    return secondsOf(RUSAGE_CHILDREN);
}

void settleFileCache() {
    ::sync();
}

}  // namespace bench
