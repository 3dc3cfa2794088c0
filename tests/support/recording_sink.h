#pragma once

#include <string>
#include <vector>

#include "rewriter/progress_sink.h"

// Keeps every progress text in order, start texts marked "start:", result texts "result:".
class RecordingSink : public rewriter::ProgressSink {
  public:
    void ReportFileStart(const std::string& text) override { texts.push_back("start:" + text); }
    void ReportFileResult(const std::string& text) override { texts.push_back("result:" + text); }
    std::vector<std::string> texts;
};
