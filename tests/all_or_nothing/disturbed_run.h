#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "all_or_nothing_game.h"

// An install or an uninstall disturbed at a moment of its run, as the world outside the program
// would: killed, its files taken by another program, its disk filled. Whatever is done, the run
// ends, and the next starts give the folder as before or as a complete run leaves it. One test
// body for all; each kind of disturbance, in its own file, adds the table of runs with it.
namespace allornothing {

class Disturbance {
  public:
    virtual ~Disturbance() = default;

    // What is done, for the message when the run ends before its moment: "kill it".
    virtual const char* act() const = 0;
    // Why it cannot be done on this machine (the case is skipped), or "".
    virtual std::string unavailable() const { return ""; }
    // Where the game is made: "" for a temporary folder of its own.
    virtual std::string gameFolder() const { return ""; }
    // Done to `run`, held still at its moment; the run is left to end.
    virtual void disturb(Game& game, RunningProgram& run) = 0;
    // What the run's end (`status`) must show when it was disturbed at `moment`.
    virtual void expectTheEnd(const Game& game, const RunningProgram& run, int status,
                              Moment moment) const = 0;
    // Takes the disturbance away before the next start: files let go, room made.
    virtual void lift() {}
    // True when the run was ended from outside: it may leave its lock file behind.
    virtual bool killsTheRun() const { return false; }
};

using DisturbanceMaker = std::unique_ptr<Disturbance> (*)();

struct DisturbedRunCase {
    DisturbanceMaker disturbance;
    bool uninstall;
    Moment moment;
};

// An install and an uninstall, each disturbed at every moment.
std::vector<DisturbedRunCase> everyRunWith(DisturbanceMaker disturbance);
std::string disturbedRunName(const ::testing::TestParamInfo<DisturbedRunCase>& test);

class DisturbedRun : public ::testing::TestWithParam<DisturbedRunCase> {};

}  // namespace allornothing
