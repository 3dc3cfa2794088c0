// An install or an uninstall killed part-way, as by the task manager or a closed console window:
// the next start finishes or undoes it, and the game comes back whole.
#include <gtest/gtest.h>

#include <string>

#include "all_or_nothing_game.h"

namespace allornothing {
namespace {

struct Interruption {
    bool uninstall;
    Moment moment;
};

std::string interruptionName(const ::testing::TestParamInfo<Interruption>& test) {
    return std::string(test.param.uninstall ? "Uninstall" : "Install") +
           momentName(test.param.moment);
}

class KilledRun : public ::testing::TestWithParam<Interruption> {};

TEST_P(KilledRun, NextStartGivesTheFolderBeforeOrComplete) {
    const Interruption c = GetParam();
    Game game;
    if (c.uninstall) {
        ASSERT_EQ(game.run().exitCode, 0);
    }
    const Snapshot before = game.snapshot();

    const RunPoint point = pointAt(c.moment);
    std::unique_ptr<RunningProgram> program = game.start(c.uninstall);
    ASSERT_TRUE(game.waitUntil(point, *program))
        << "the run ended before the moment to kill it came";
    program->kill();
    program->wait();
    if (c.moment != Moment::nearTheEnd) {
        // Killed with most of its work still to come: the next start has a record to act on.
        EXPECT_TRUE(game.recordLeft());
    }

    expectKeptThePromise(game, before, c.uninstall, true);
}

INSTANTIATE_TEST_SUITE_P(AllOrNothing, KilledRun,
                         ::testing::Values(Interruption{false, Moment::atStart},
                                           Interruption{false, Moment::inTheMiddle},
                                           Interruption{false, Moment::nearTheEnd},
                                           Interruption{true, Moment::atStart},
                                           Interruption{true, Moment::inTheMiddle},
                                           Interruption{true, Moment::nearTheEnd}),
                         interruptionName);

}  // namespace
}  // namespace allornothing
