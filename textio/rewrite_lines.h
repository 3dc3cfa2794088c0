#pragma once

#include <cstddef>
#include <string_view>

#include "textio/copy_bytes.h"
#include "textio/line_reader.h"
#include "textio/line_writer.h"

namespace textio {

// The reader's buffer lent to the writer while the lines are rewritten, and taken back at the
// end, whatever ends it.
class LentToWriter {
  public:
    LentToWriter(LineReader& reader, LineWriter& writer) : reader_(reader), writer_(writer) {
        reader_.lendTo(&writer_);
    }
    ~LentToWriter() {
        writer_.settleLent();
        reader_.lendTo(nullptr);
    }
    LentToWriter(const LentToWriter&) = delete;
    LentToWriter& operator=(const LentToWriter&) = delete;

  private:
    LineReader& reader_;
    LineWriter& writer_;
};

// Copies every line of `reader` to `writer` through `rule`, which has
//   LinesAhead unchangedAhead() const;    // which lines ahead it leaves as they are
//   void passed(std::size_t count);       // that many such lines went by
//   void rewrite(std::string_view& line); // any other line, which it may change
// Runs of lines the rule leaves alone go to the writer in one piece; every other line is read,
// rewritten and written one by one, ended by CR LF. Whatever comes out as it came in, or changed
// into as many bytes, stays in the reader's buffer (changed there) and goes to the file from it:
// the bytes of a country file are not copied once more on their way.
template <class Rule>
void rewriteLines(LineReader& reader, LineWriter& writer, Rule& rule) {
    const LentToWriter lent(reader, writer);
    std::string_view line;
    for (;;) {
        const PassedLines run = reader.passLines(rule.unchangedAhead());
        if (run.count > 0) {
            rule.passed(run.count);
            writer.writeLent(run.bytes);
            continue;
        }
        if (!reader.readLine(line)) {
            return;
        }
        const std::size_t length = line.size();
        char* const inPlace = reader.lineInPlace();
        rule.rewrite(line);
        if (inPlace != nullptr && line.size() == length) {
            if (line.data() != inPlace) {
                copyBytes(inPlace, line.data(), length);
            }
            writer.writeLent(std::string_view(inPlace, length + 2));
        } else {
            writer.writeLine(line);
        }
    }
}

}  // namespace textio
