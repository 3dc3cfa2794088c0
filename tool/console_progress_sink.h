#pragma once

#include <string>

#include "platform/console.h"
#include "rewriter/progress_sink.h"

namespace korvel {

// Shows the rewrite of each file on one console line: the start text stands while the file is
// being rewritten (the console does not hold it back), and the result text, which begins with a
// carriage return, covers it.
class ConsoleProgressSink : public rewriter::ProgressSink {
  public:
    explicit ConsoleProgressSink(platform::Console& console) : console_(console) {}
    void ReportFileStart(const std::string& text) override {
        console_.write(text);
        lineOpen_ = true;
        reported_ = true;
    }
    void ReportFileResult(const std::string& text) override {
        console_.writeLine(text);
        lineOpen_ = false;
    }

    // A file's start text stands without its result: a failure while it was being rewritten.
    bool lineOpen() const { return lineOpen_; }
    // Whether any file was reported.
    bool reported() const { return reported_; }

  private:
    platform::Console& console_;
    bool lineOpen_ = false;
    bool reported_ = false;
};

}  // namespace korvel
