#pragma once

#include <cstddef>
#include <string>

#include "fuzz_check.h"
#include "rewrite_in_memory.h"

// A line rule over the whole input through the reader's block path gives what the same rule
// gives line by line, for buffers so small that lines and counted positions straddle refills,
// around the vector search's 64-byte chunks, and larger than most inputs, with every width.
template <class MakeRule>
void checkBlockPath(const std::string& bytes, MakeRule makeRule) {
    auto lineByLine = makeRule();
    const std::string expected = rewriteLineByLine(bytes, lineByLine);
    for (std::size_t bufferSize : {1, 2, 3, 7, 16, 63, 64, 65, 200, 4096}) {
        for (textio::LineScanWidth width : everyScanWidth()) {
            auto rule = makeRule();
            FUZZ_CHECK(rewriteInBlocks(bytes, rule, bufferSize, width) == expected);
        }
    }
}
