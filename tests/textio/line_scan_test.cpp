/*
 * Checks the scanner that finds how many whole CR LF lines may be passed over in one go, from the
 * start of a region up to a line the rule has to see. A table gives exact answers for each width;
 * after it, the line-by-line scanner, covered by that table, serves as the reference for the
 * vector ones over pseudo-random text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "textio/line_scan.h"

namespace {

using textio::LinesAhead;
using textio::LineScanWidth;

const LineScanWidth kWidths[] = {LineScanWidth::lineByLine, LineScanWidth::sse2,
                                 LineScanWidth::avx2};

struct ScanCase {
    const char* name;
    std::string region;
    LinesAhead ahead;
    // Length of the run with the line ends counted: "ab", "" and "c" give 4 + 2 + 3 = 9.
    std::size_t bytes;
    std::size_t lines;
};

TEST(LineScan, RunsEndWhereTheRuleOrTheLineEndsSay) {
    const std::size_t all = LinesAhead::kAll;
    const std::vector<ScanCase> cases = {
        {"whole CR LF lines", "ab\r\n\r\nc\r\n", {all, ""}, 9, 3},
        {"not past the count", "a\r\nb\r\nc\r\n", {2, ""}, 6, 2},
        {"no line when the count is 0", "a\r\nb\r\n", {0, ""}, 0, 0},
        {"not into a line that goes on past the region", "a\r\nbcd", {all, ""}, 3, 1},
        {"not into a line whose CR is the region's last byte", "a\r\nb\r", {all, ""}, 3, 1},
        {"not into a line with a bare LF", "a\r\nb\nc\r\n", {all, ""}, 3, 1},
        {"an empty line with a bare LF", "\na\r\n", {all, ""}, 0, 0},
        {"a lone CR stays inside its line", "a\rb\r\n", {all, ""}, 5, 1},
        {"not into a line beginning with a stop", "a\r\n%b\r\nc\r\n", {all, "%"}, 3, 1},
        {"a stop inside a line does not count", "a%\r\nb\r\n", {all, "%"}, 7, 2},
        {"any of three stops", "a\r\nb\r\nG\r\n", {all, "%2G"}, 6, 2},
        {"a stop at the start", "%\r\n", {all, "%"}, 0, 0},
        {"the empty region", "", {all, "%"}, 0, 0},
    };
    for (const ScanCase& c : cases) {
        for (LineScanWidth width : kWidths) {
            const textio::LineRun run = textio::lineScanner(width)(
                c.region.data(), c.region.data() + c.region.size(), c.ahead);
            EXPECT_EQ(run.bytes, c.bytes) << c.name << ", width " << static_cast<int>(width);
            EXPECT_EQ(run.lines, c.lines) << c.name << ", width " << static_cast<int>(width);
        }
    }
}

// The vector searches against the line-by-line one over regions of every length up to a few
// chunks, at every alignment, over lines of every length up to a few chunks: mostly CR LF lines,
// so that runs go on across chunks, now and then a line beginning with a stop byte, an empty
// line, a bare LF or a lone CR.
TEST(LineScan, EveryWidthFindsTheSameRuns) {
    // The standard fixes this generator's output, so the seed gives the same text everywhere and a
    // failure can be repeated from its start and length.
    std::mt19937 random(41);
    std::string text;
    while (text.size() < 8192) {
        const std::uint32_t pick = random();
        const std::size_t length = pick % 8 == 0 ? pick % 150 : pick % 12;
        std::string line(length, 'a');
        if (length > 0 && (pick >> 8) % 6 == 0) {
            line[0] = "%G2"[(pick >> 12) % 3];
        }
        if (length > 1 && (pick >> 16) % 25 == 0) {
            // The length is over 1, so this does not overwrite the first byte, where a stop may
            // be. In a line of 2 bytes the CR comes last: before a bare LF it completes a CR LF
            // pair, and before CR LF it makes CR CR LF.
            line[length / 2] = '\r';
        }
        text += line + ((pick >> 20) % 40 == 0 ? "\n" : "\r\n");
    }
    // Counts of 1, 5 and 70 let the count end a run as well, not just the text.
    const LinesAhead aheads[] = {{LinesAhead::kAll, ""},
                                 {LinesAhead::kAll, "%"},
                                 {LinesAhead::kAll, "%G2"},
                                 {1, "%"},
                                 {5, ""},
                                 {70, "G"}};
    const textio::LineScanner reference = textio::lineScanner(LineScanWidth::lineByLine);
    // Steps of 3 reach every remainder modulo 64, as 3 and 64 share no factor, so every alignment
    // occurs. The last start is 3999, and 3999 + 4000 = 7999 stays inside the text of at least
    // 8192 bytes.
    for (std::size_t start = 0; start < 4000; start += 3) {
        for (std::size_t length : {0, 1, 2, 63, 64, 65, 127, 128, 129, 200, 1000, 4000}) {
            const char* begin = text.data() + start;
            const char* end = begin + length;
            for (const LinesAhead& ahead : aheads) {
                const textio::LineRun expected = reference(begin, end, ahead);
                for (LineScanWidth width : {LineScanWidth::sse2, LineScanWidth::avx2}) {
                    const textio::LineRun run = textio::lineScanner(width)(begin, end, ahead);
                    ASSERT_EQ(run.bytes, expected.bytes)
                        << "start " << start << ", length " << length << ", width "
                        << static_cast<int>(width);
                    ASSERT_EQ(run.lines, expected.lines)
                        << "start " << start << ", length " << length;
                }
            }
        }
    }
}

}  // namespace
