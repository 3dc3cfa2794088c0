#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "reference_lines.h"
#include "tests/support/memory_files.h"
#include "textio/rewrite_lines.h"

// A line rule over a whole file held in memory, through the reader's block path with a buffer
// of `bufferSize` bytes (and a writer's buffer a third of that, so that runs overflow it), and
// the same rule applied line by line to a plain split of the file. Empty when writing failed.
template <class Rule>
std::string rewriteInBlocks(const std::string& bytes, Rule& rule, std::size_t bufferSize,
                            textio::LineScanWidth width) {
    testsupport::MemoryInput input(bytes);
    testsupport::MemoryOutput output;
    textio::LineReader reader(input, bufferSize, width);
    textio::LineWriter writer(output, 1 + bufferSize / 3);
    textio::rewriteLines(reader, writer, rule);
    return writer.finish().ok ? output.bytes : std::string();
}

template <class Rule>
std::string rewriteLineByLine(const std::string& bytes, Rule& rule) {
    std::vector<std::string> lines = fuzzref::splitLines(bytes);
    for (std::string& line : lines) {
        rule.rewrite(line);
    }
    return fuzzref::joinLines(lines);
}

// Every width of the reader's search for line ends.
inline const std::vector<textio::LineScanWidth>& everyScanWidth() {
    static const std::vector<textio::LineScanWidth> widths = {textio::LineScanWidth::lineByLine,
                                                              textio::LineScanWidth::sse2,
                                                              textio::LineScanWidth::avx2};
    return widths;
}
