#pragma once

#include <string>
#include <string_view>

#include "rewriter/line_stage.h"

namespace rewriter {

// In every club section ("%INDEX%CLUB" + n, clubs expected in order 1, 2, 3, ...) exchanges the
// country numbers "34" and "41" on lines 109 and 111 after the opening line. A section that is
// not the next one expected is passed on as ordinary lines, and so is everything after it.
class ClubIndexStage : public LineStage {
  public:
    explicit ClubIndexStage(LineStage& next);
    void take(std::string_view line) override;
    void finish() override;

  private:
    void enterSectionIfOpening(std::string_view line);

    LineStage& next_;
    long long nextClub_ = 1;
    std::string openingLine_;
    bool anyLine_ = false;
    bool inSection_ = false;
    int linesIntoSection_ = 0;
};

}  // namespace rewriter
