// A second start while a run goes on in the same folder, until that run's final pause ends: it is
// refused, says so, and changes nothing; the first run completes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "all_or_nothing_game.h"
#include "exitstatus/exit_status.h"

namespace allornothing {
namespace {

// Waits while `program` runs until its console shows the final pause.
bool waitForThePause(RunningProgram& program) {
    while (program.running()) {
        if (program.output().find("Press any key") != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class SecondStart : public ::testing::TestWithParam<bool> {};

TEST_P(SecondStart, IsRefusedAndTheFirstCompletes) {
    const bool atThePause = GetParam();
    Game game;
    std::unique_ptr<RunningProgram> first = game.start(false, true);
    ASSERT_TRUE(atThePause ? waitForThePause(*first) : game.waitUntil(RunPoint{}, *first))
        << "the first run ended before the second start";
    // Looked at only while the first run waits at its pause: held still in mid-run it may hold
    // files open that Windows lets nobody read.
    const Snapshot beforeSecond = atThePause ? game.snapshot() : Snapshot{};

    const platform::ChildResult second = game.run();
    EXPECT_EQ(second.exitCode, exitstatus::kRefused) << second.standardError;
    EXPECT_NE(second.standardOutput + second.standardError, "");
    if (atThePause) {
        EXPECT_TRUE(game.snapshot() == beforeSecond) << "the refused start changed the folder";
    }
    EXPECT_TRUE(first->running()) << "the first run did not wait at its pause";

    first->resume();
    first->closeInput();
    EXPECT_EQ(first->wait(), exitstatus::kCompleted) << first->errors();
    EXPECT_TRUE(game.snapshot() == installed()) << "the first run did not complete as alone";
}

INSTANTIATE_TEST_SUITE_P(AllOrNothing, SecondStart, ::testing::Bool(), [](const auto& test) {
    return test.param ? "WhileTheFirstWaitsAtItsPause" : "WhileTheFirstWorks";
});

}  // namespace
}  // namespace allornothing
