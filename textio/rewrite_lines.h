#pragma once

#include <cstddef>
#include <string_view>

#include "textio/line_reader.h"
#include "textio/line_writer.h"

namespace textio {

// Copies every line of `reader` to `writer` through `rule`, which has
//   LinesAhead unchangedAhead() const;    // which lines ahead it leaves as they are
//   void passed(std::size_t count);       // that many such lines went by
//   void rewrite(std::string_view& line); // any other line, which it may change
// Runs of lines the rule leaves alone go to the writer in one piece; every other line is read,
// rewritten and written one by one, ended by CR LF.
template <class Rule>
void rewriteLines(LineReader& reader, LineWriter& writer, Rule& rule) {
    std::string_view line;
    for (;;) {
        const PassedLines run = reader.passLines(rule.unchangedAhead());
        if (run.count > 0) {
            rule.passed(run.count);
            writer.write(run.bytes);
            continue;
        }
        if (!reader.readLine(line)) {
            return;
        }
        rule.rewrite(line);
        writer.writeLine(line);
    }
}

}  // namespace textio
