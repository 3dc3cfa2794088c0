#pragma once

#include <string_view>

#include "rewriter/line_stage.h"

namespace rewriter {

// In every player section ("%INDEX%PLAYER") whose line 7 is "34", turns a line 108 of "3"
// (retiring) into "2", and counts the players so changed.
class PlayerIndexStage : public LineStage {
  public:
    explicit PlayerIndexStage(LineStage& next) : next_(next) {}
    void take(std::string_view line) override;
    void finish() override;

    long long changedPlayers() const { return changedPlayers_; }

  private:
    void enterSectionIfOpening(std::string_view line);

    LineStage& next_;
    long long changedPlayers_ = 0;
    bool anyLine_ = false;
    bool inSection_ = false;
    bool marked_ = false;
    int linesIntoSection_ = 0;
};

}  // namespace rewriter
