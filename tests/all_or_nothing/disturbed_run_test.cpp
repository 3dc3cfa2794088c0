#include "disturbed_run.h"

namespace allornothing {

std::vector<DisturbedRunCase> everyRunWith(DisturbanceMaker disturbance) {
    std::vector<DisturbedRunCase> cases;
    for (const bool uninstall : {false, true}) {
        for (const Moment moment : {Moment::atStart, Moment::inTheMiddle, Moment::nearTheEnd}) {
            cases.push_back(DisturbedRunCase{disturbance, uninstall, moment});
        }
    }
    return cases;
}

std::string disturbedRunName(const ::testing::TestParamInfo<DisturbedRunCase>& test) {
    return std::string(test.param.uninstall ? "Uninstall" : "Install") +
           momentName(test.param.moment);
}

TEST_P(DisturbedRun, TheNextStartsGiveTheFolderBeforeOrComplete) {
    const DisturbedRunCase c = GetParam();
    const std::unique_ptr<Disturbance> disturbance = c.disturbance();
    if (!disturbance->unavailable().empty()) {
        GTEST_SKIP() << disturbance->unavailable();
    }
    Game game(disturbance->gameFolder());
    if (c.uninstall) {
        ASSERT_EQ(game.run().exitCode, 0);
    }
    const Snapshot before = game.snapshot();

    std::unique_ptr<RunningProgram> program = game.start(c.uninstall);
    ASSERT_TRUE(game.waitUntil(pointAt(c.moment), *program))
        << "the run ended before the moment to " << disturbance->act() << " came";
    disturbance->disturb(game, *program);
    const int status = program->wait();
    disturbance->expectTheEnd(game, *program, status, c.moment);

    disturbance->lift();
    expectKeptThePromise(game, before, c.uninstall, disturbance->killsTheRun());
}

}  // namespace allornothing
