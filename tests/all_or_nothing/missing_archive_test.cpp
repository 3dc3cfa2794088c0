// A step that finds its archive missing: the run fails and is undone, the marker included, so
// that "/uninstall" never exchanges back what was never exchanged.
#include <gtest/gtest.h>

#include <filesystem>

#include "all_or_nothing_game.h"
#include "exitstatus/exit_status.h"

namespace allornothing {
namespace {

class MissingArchive : public ::testing::TestWithParam<bool> {};

TEST_P(MissingArchive, FailsAndChangesNothing) {
    const bool uninstall = GetParam();
    Game game;
    if (uninstall) {
        ASSERT_EQ(game.run().exitCode, 0);
    }
    std::filesystem::remove(game.path("art_02.big"));
    const Snapshot before = game.snapshot();

    const platform::ChildResult run =
        game.run(uninstall ? std::vector<std::string>{"/uninstall"} : std::vector<std::string>{});
    EXPECT_EQ(run.exitCode, exitstatus::kFailed);
    EXPECT_NE(run.standardError.find("art_02.big"), std::string::npos) << run.standardError;
    EXPECT_EQ(game.patched(), uninstall);
    EXPECT_FALSE(game.recordLeft());
    EXPECT_TRUE(game.snapshot() == before) << "the folder changed";
}

INSTANTIATE_TEST_SUITE_P(AllOrNothing, MissingArchive, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Uninstall" : "Install"; });

}  // namespace
}  // namespace allornothing
