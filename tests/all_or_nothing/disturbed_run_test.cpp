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

    std::unique_ptr<RunningProgram> program;
    // On a busy machine a run near its end can pass its moment between two looks and end: the
    // folder is then as a complete run leaves it, the opposite run gives `before` back, and the
    // run is tried again. Only a run held at its moment is judged.
    for (int attempt = 1;; ++attempt) {
        program = game.start(c.uninstall);
        if (game.waitUntil(pointAt(c.moment), *program)) {
            break;
        }
        ASSERT_EQ(program->wait(), 0) << "the run ended early and did not complete";
        ASSERT_LT(attempt, 3) << "the run ended before the moment to " << disturbance->act()
                              << " came, three times";
        const std::vector<std::string> opposite =
            c.uninstall ? std::vector<std::string>{} : std::vector<std::string>{"/uninstall"};
        ASSERT_EQ(game.run(opposite).exitCode, 0);
        ASSERT_EQ(game.snapshot(), before);
    }
    disturbance->disturb(game, *program);
    const int status = program->wait();
    disturbance->expectTheEnd(game, *program, status, c.moment);

    disturbance->lift();
    expectKeptThePromise(game, before, c.uninstall, disturbance->killsTheRun());
}

}  // namespace allornothing
