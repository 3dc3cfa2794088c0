#include "paired_runs.h"

#include "plain_copy.h"

#include <algorithm>
#include <cstdio>

namespace bench {

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes its own copy because it sorts. With an even count it averages the middle two, so 1, 2, 4
// and 10 give 3; an empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

namespace {

template <class Field>
std::vector<double> each(const std::vector<Timing>& timings, Field field) {
    std::vector<double> values;
    for (const Timing& timing : timings) {
        values.push_back(field(timing));
    }
    return values;
}

double wallOf(const Timing& timing) {
    return timing.wall;
}
double cpuOf(const Timing& timing) {
    return timing.cpu;
}
double userOf(const Timing& timing) {
    return timing.user;
}

// The check for an empty list is needed because all_of is true when there is nothing to test.
bool cpuKnown(const std::vector<Timing>& timings) {
    return !timings.empty() && std::all_of(timings.begin(), timings.end(),
                                           [](const Timing& timing) { return timing.cpu >= 0; });
}

// Sums before dividing: program times 3 and 5 against copy times 1 and 3 give 8 / 4 = 2. Writing
// the bound as i + 1 drops an unpaired last round and cannot wrap round on an empty list. A copy
// time of 0 yields 0 instead of a division by zero.
std::vector<double> ratiosOverRoundPairs(const std::vector<double>& program,
                                         const std::vector<double>& copy) {
    std::vector<double> values;
    for (std::size_t i = 0; i + 1 < program.size() && i + 1 < copy.size(); i += 2) {
        const double copied = copy[i] + copy[i + 1];
        values.push_back(copied > 0 ? (program[i] + program[i + 1]) / copied : 0);
    }
    return values;
}

}  // namespace

double medianRatioOverRoundPairs(const std::vector<double>& program,
                                 const std::vector<double>& copy) {
    return median(ratiosOverRoundPairs(program, copy));
}

std::vector<double> PairedRuns::copyWalls() const {
    return each(copies_, wallOf);
}

std::vector<double> PairedRuns::programWalls() const {
    return each(programs_, wallOf);
}

std::vector<double> PairedRuns::copyCpus() const {
    return cpuKnown(copies_) ? each(copies_, cpuOf) : std::vector<double>();
}

std::vector<double> PairedRuns::programCpus() const {
    return cpuKnown(programs_) ? each(programs_, cpuOf) : std::vector<double>();
}

double PairedRuns::medianWallRatio() const {
    return medianRatioOverRoundPairs(programWalls(), copyWalls());
}

double PairedRuns::medianCpuRatio() const {
    if (!cpuKnown(programs_) || !cpuKnown(copies_)) {
        return -1;
    }
    return medianRatioOverRoundPairs(programCpus(), copyCpus());
}

double PairedRuns::medianProgramWall() const {
    return median(each(programs_, wallOf));
}

double PairedRuns::medianCopyWall() const {
    return median(each(copies_, wallOf));
}

void PairedRuns::print() const {
    std::printf("%s: %zu paired rounds, medians\n", name_.c_str(), programs_.size());
    const auto line = [](const char* what, const std::vector<Timing>& timings) {
        std::printf("  %-8s wall %8.3f s", what, median(each(timings, wallOf)));
        if (cpuKnown(timings)) {
            std::printf("   cpu %8.3f s (user %.3f s)\n", median(each(timings, cpuOf)),
                        median(each(timings, userOf)));
        } else {
            std::printf("   cpu      n/a\n");
        }
    };
    std::printf("  (copy: %s%s)\n", copyDurabilityText(),
                copyWritesOver() ? "; written over the files it copies" : "");
    line("copy", copies_);
    line("program", programs_);
    std::printf("  ratio    wall %8.2f", medianWallRatio());
    if (medianCpuRatio() >= 0) {
        std::printf("     cpu %8.2f", medianCpuRatio());
    } else {
        std::printf("     cpu      n/a");
    }
    const std::vector<double> byPair = ratiosOverRoundPairs(programWalls(), copyWalls());
    std::printf("\n  wall ratio by pair of rounds: min %.2f  median %.2f  max %.2f  (",
                byPair.empty() ? 0 : *std::min_element(byPair.begin(), byPair.end()),
                median(byPair),
                byPair.empty() ? 0 : *std::max_element(byPair.begin(), byPair.end()));
    for (double ratio : byPair) {
        std::printf(" %.2f", ratio);
    }
    std::printf(" )\n");
}

}  // namespace bench
