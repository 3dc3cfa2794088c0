#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "system_figures.h"

namespace bench {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);
double median(std::vector<double> values);

// Wall and processor time of one run (cpu: user and system); negative where not known.
struct Timing {
    double wall = 0;
    double cpu = -1;
    double user = -1;
};

// Whose processor time a run is charged with.
enum class CpuOf { thisProcess, endedChildren };

template <class Run>
Timing timeRun(CpuOf whose, Run run) {
    const auto cpuNow = [whose] {
        return whose == CpuOf::thisProcess ? cpuTimesOfThisProcess() : cpuTimesOfEndedChildren();
    };
    const CpuTimes before = cpuNow();
    const Clock::time_point start = Clock::now();
    run();
    Timing timing;
    timing.wall = secondsSince(start);
    const CpuTimes after = cpuNow();
    if (before.user >= 0 && after.user >= 0) {
        timing.user = after.user - before.user;
        timing.cpu = timing.user + after.system - before.system;
    }
    return timing;
}

// A program against a plain copy of the same bytes, in rounds: in each round both run back to
// back, the copy first in even rounds and second in odd ones, so that a machine busy with other
// work weighs on both alike; each starts with no unwritten file data left by what ran before. The
// figures are the medians over the rounds, the ratio that of the per-round ratios.
class PairedRuns {
  public:
    explicit PairedRuns(std::string name) : name_(std::move(name)) {}

    template <class Copy, class Program>
    void round(CpuOf programCpu, Copy copy, Program program) {
        Timing copied;
        Timing ran;
        const auto timeCopy = [&] {
            settleFileCache();
            copied = timeRun(CpuOf::thisProcess, copy);
        };
        const auto timeProgram = [&] {
            settleFileCache();
            ran = timeRun(programCpu, program);
        };
        if (copies_.size() % 2 == 0) {
            timeCopy();
            timeProgram();
        } else {
            timeProgram();
            timeCopy();
        }
        add(copied, ran);
    }
    // A round timed elsewhere, e.g. the sum of several.
    void add(Timing copy, Timing program) {
        copies_.push_back(copy);
        programs_.push_back(program);
    }

    const Timing& lastCopy() const { return copies_.back(); }
    const Timing& lastProgram() const { return programs_.back(); }

    double medianWallRatio() const;
    double medianCpuRatio() const;  // negative where a processor time is not known
    double medianProgramWall() const;
    double medianCopyWall() const;
    // Medians, the ratios and every round's wall ratio.
    void print() const;

  private:
    std::string name_;
    std::vector<Timing> copies_;
    std::vector<Timing> programs_;
};

}  // namespace bench
