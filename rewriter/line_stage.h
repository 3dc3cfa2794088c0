#pragma once

#include <string_view>

namespace rewriter {

// One rewrite as a stage that the lines of a file pass through on their way into its new copy.
// Stages chain, so that the club and the player rewrite of one file make one pass and one copy.
class LineStage {
  public:
    virtual ~LineStage() = default;
    // The next line of the input; the stage hands it, or what it makes of it, to the next one.
    virtual void take(std::string_view line) = 0;
    // The input has ended: the stage hands on what is still due (an empty file gives one empty
    // line, a section cut short is filled up with empty lines), then tells the next stage.
    virtual void finish() = 0;
};

}  // namespace rewriter
