#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "textio/lines_ahead.h"

// A rule for the block path that must see every line at a multiple of `period` (counted from 0,
// as a sweep counts lines after an opening line; 0: none) and every line beginning with one of
// `stops`, and marks the lines it sees, so that the output shows which lines went by in runs.
// They are marked in turn three ways: a '!' added, the first byte made a '!' (as many bytes as
// before), and left as they are.
class MarkingRule {
  public:
    MarkingRule(std::size_t period, std::string stops)
        : period_(period), stops_(std::move(stops)) {}

    textio::LinesAhead unchangedAhead() const {
        if (period_ == 0) {
            return {textio::LinesAhead::kAll, stops_};
        }
        const std::size_t next = lines_ % period_;
        return {next == 0 ? 0 : period_ - next, stops_};
    }
    void passed(std::size_t count) { lines_ += count; }
    void rewrite(std::string_view& line) {
        const std::size_t turn = seen.size();
        seen.push_back(lines_++);
        if (turn % 3 != 2) {
            marked_ = marked(std::string(line), turn);
            line = marked_;
        }
    }

    // What the rule makes of `line`, the `turn`-th line it sees (counted from 0).
    static std::string marked(std::string line, std::size_t turn) {
        if (turn % 3 == 0) {
            line += '!';
        } else if (turn % 3 == 1 && !line.empty()) {
            line[0] = '!';
        }
        return line;
    }

    // Whether the rule must see line `index`, which reads `line`.
    bool mustSee(std::size_t index, const std::string& line) const {
        return (period_ != 0 && index % period_ == 0) ||
               (!line.empty() && stops_.find(line[0]) != std::string::npos);
    }

    std::vector<std::size_t> seen;  // the numbers of the lines it saw, in order

  private:
    std::size_t period_;
    std::string stops_;
    std::size_t lines_ = 0;
    std::string marked_;
};
