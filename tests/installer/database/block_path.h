#pragma once

#include <gtest/gtest.h>

#include <string>

#include "rewrite_in_memory.h"

// A line rule over a whole file through the reader's block path, against the same rule applied
// line by line to a plain split of the file, for every reader buffer size up to `largestBuffer`
// (so that every line end and every counted line falls on a refill) and every width of the
// vector search.
template <class MakeRule>
void expectBlockPathMatchesLineByLine(const std::string& text, MakeRule makeRule,
                                      std::size_t largestBuffer) {
    auto lineByLine = makeRule();
    const std::string expected = rewriteLineByLine(text, lineByLine);
    for (std::size_t bufferSize = 1; bufferSize <= largestBuffer; ++bufferSize) {
        for (textio::LineScanWidth width : everyScanWidth()) {
            auto rule = makeRule();
            ASSERT_EQ(rewriteInBlocks(text, rule, bufferSize, width), expected)
                << "buffer " << bufferSize << ", width " << static_cast<int>(width);
        }
    }
}
