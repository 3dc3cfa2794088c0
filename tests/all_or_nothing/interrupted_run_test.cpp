// An install or an uninstall killed part-way, as by the task manager or a closed console window:
// the next start finishes or undoes it, and the game comes back whole.
#include <memory>

#include "disturbed_run.h"

namespace allornothing {
namespace {

class Kill : public Disturbance {
  public:
    const char* act() const override { return "kill it"; }
    void disturb(Game&, RunningProgram& run) override { run.kill(); }
    void expectTheEnd(const Game& game, const RunningProgram&, int, Moment moment) const override {
        if (moment != Moment::nearTheEnd) {
            // Killed with most of its work still to come: the next start has a record to act on.
            EXPECT_TRUE(game.recordLeft());
        }
    }
    bool killsTheRun() const override { return true; }
};

std::unique_ptr<Disturbance> killTheRun() {
    return std::make_unique<Kill>();
}

INSTANTIATE_TEST_SUITE_P(KilledRun, DisturbedRun, ::testing::ValuesIn(everyRunWith(killTheRun)),
                         disturbedRunName);

}  // namespace
}  // namespace allornothing
