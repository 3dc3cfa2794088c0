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

// At least two rounds, and an even number of them: every ratio is over a pair.
inline int evenRounds(int requested) {
    return requested < 2 ? 2 : requested + requested % 2;
}

// The ratio of two sums over each pair of rounds (0 and 1, 2 and 3, ...), which runs each side
// once first and once second; the median of these ratios. A last round without its pair is left
// out.
double medianRatioOverRoundPairs(const std::vector<double>& program,
                                 const std::vector<double>& copy);

// A program against a plain copy of the same bytes, in rounds: in each round both run back to
// back, the copy first in even rounds and second in odd ones, so that a machine busy with other
// work weighs on both alike, and whatever the first run leaves behind weighs on each side as
// often (on this machine the second of two large writers is often much slower). Each starts with
// no unwritten file data left by what ran before. The times are medians over the rounds, the
// ratios over pairs of rounds.
class PairedRuns {
  public:
    explicit PairedRuns(std::string name) : name_(std::move(name)) {}

    // `whose` processor time both sides are charged with: both run in this process, or both in
    // a program of their own.
    template <class Copy, class Program>
    void round(CpuOf whose, Copy copy, Program program) {
        Timing copied;
        Timing ran;
        const auto timeCopy = [&] {
            settleFileCache();
            copied = timeRun(whose, copy);
        };
        const auto timeProgram = [&] {
            settleFileCache();
            ran = timeRun(whose, program);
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
    std::vector<double> copyWalls() const;
    std::vector<double> programWalls() const;
    std::vector<double> copyCpus() const;     // empty where not known
    std::vector<double> programCpus() const;  // empty where not known

    double medianWallRatio() const;
    double medianCpuRatio() const;  // negative where a processor time is not known
    double medianProgramWall() const;
    double medianCopyWall() const;
    // Medians, the ratios and the wall ratio of every pair of rounds.
    void print() const;

  private:
    std::string name_;
    std::vector<Timing> copies_;
    std::vector<Timing> programs_;
};

}  // namespace bench
