#pragma once

#include <cstddef>

#include "textio/lines_ahead.h"

namespace textio {

// The longest run of whole lines from the start of a region that the block path may pass on
// unchanged: at most the rule's count of lines, none whose first byte is one of its stop bytes
// (for an empty line that is the CR of its line end), and every line ending in CR LF, the form
// the writer gives every line. A line that goes on past the region is never part of it.
struct LineRun {
    std::size_t bytes = 0;  // the run's bytes, line ends included
    std::size_t lines = 0;
};

// How the line ends are found: line by line with memchr, or 16 or 32 bytes at a time. All give
// the same runs; the reader takes the widest the processor has, tests take each in turn.
enum class LineScanWidth { lineByLine, sse2, avx2 };

using LineScanner = LineRun (*)(const char* begin, const char* end, const LinesAhead& ahead);

// The scanner of `width`, or of the widest narrower one where the processor lacks it.
LineScanner lineScanner(LineScanWidth width);
// The widest the processor has.
LineScanWidth widestLineScan();

}  // namespace textio
