#pragma once

#include <string>

namespace rewriter {

// Where the rewriter tells its caller which file it is working on and how it went. The texts
// carry no line end of their own; the result text starts with a carriage return so that, on a
// console, it covers the start text of the same file.
class ProgressSink {
  public:
    virtual ~ProgressSink() = default;
    // The file's name followed by " ...", before the file is opened.
    virtual void ReportFileStart(const std::string& text) = 0;
    // CR, the file's name, ": ", the number of changed players and five blanks, once the file's
    // rewritten copy is complete.
    virtual void ReportFileResult(const std::string& text) = 0;
};

}  // namespace rewriter
