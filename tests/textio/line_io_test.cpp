/*
 * Checks the line reader, the line writer and the rewriting of lines through a rule, all against
 * files held in memory. Reading tests wrap bytes in a MemoryInput, pull lines until readLine()
 * returns false and compare them with a written-out list. Writing tests push lines and runs into a
 * writer and call finish() before they look at the collected bytes or the status. Tiny buffers
 * make line ends fall across refills. The last test runs reader, rule and writer together and
 * compares the output with a reference split and join of the same text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "marking_rule.h"
#include "reference_lines.h"
#include "tests/support/memory_files.h"
#include "textio/line_reader.h"
#include "textio/line_writer.h"
#include "textio/rewrite_lines.h"

namespace {

using testsupport::MemoryInput;
using testsupport::MemoryOutput;

// Every line, read into a string (`Line` std::string) or lent as a view (std::string_view).
template <class Line = std::string>
std::vector<std::string> readAll(const std::string& bytes, std::size_t bufferSize) {
    MemoryInput input(bytes);
    textio::LineReader reader(input, bufferSize);
    std::vector<std::string> lines;
    Line line;
    while (reader.readLine(line)) {
        // The bytes are copied before the next readLine(), because a lent view points at memory
        // that a refill may overwrite.
        lines.emplace_back(line);
    }
    return lines;
}

struct SplitCase {
    const char* name;
    // A std::string, since the bytes may hold a NUL: that case passes its length of 7, without
    // which the constructor would stop after the "a".
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(LineReader, SplitsLinesTheSameForEveryBufferSize) {
    const std::vector<SplitCase> cases = {
        {"empty file", "", {}},
        {"CR LF ends", "a\r\nbc\r\n", {"a", "bc"}},
        {"LF ends", "a\nbc\n", {"a", "bc"}},
        {"last line without end", "a\r\nlast", {"a", "last"}},
        {"empty lines kept", "\r\n\n\r\nx", {"", "", "", "x"}},
        {"lone CR stays in the line", "a\rb\r\nc\r", {"a\rb", "c\r"}},
        {"CR CR LF keeps one CR", "a\r\r\n", {"a\r"}},
        {"NUL and 0x1A are bytes",
         std::string("a\0b\x1A\r\nz", 7),
         {std::string("a\0b\x1A", 4), "z"}},
        {"only a line end", "\r\n", {""}},
    };
    for (const auto& c : cases) {
        // A buffer of 1 byte cannot hold a CR and its LF together, so the reader must remember the
        // CR until it knows the next byte. 4096 takes each of these texts whole.
        for (std::size_t bufferSize : {1, 2, 3, 7, 4096}) {
            EXPECT_EQ(readAll(c.bytes, bufferSize), c.lines) << c.name << ", buffer " << bufferSize;
            EXPECT_EQ(readAll<std::string_view>(c.bytes, bufferSize), c.lines)
                << c.name << ", views, buffer " << bufferSize;
        }
    }
}

TEST(LineReader, LongLineAcrossManyBuffers) {
    const std::string longLine(100000, 'x');
    EXPECT_EQ(readAll(longLine + "\r\nend", 64), (std::vector<std::string>{longLine, "end"}));
    EXPECT_EQ(readAll<std::string_view>(longLine + "\r\nend", 64),
              (std::vector<std::string>{longLine, "end"}));
}

TEST(LineReader, AtEndOnlyWhenNoByteIsLeft) {
    MemoryInput input("a\r\n");
    // Two bytes hold at most "a" and CR, so the LF needs a further read, and atEnd() may turn true
    // only once that LF is consumed with the first line.
    textio::LineReader reader(input, 2);
    std::string line;
    EXPECT_FALSE(reader.atEnd());
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.readLine(line));
    EXPECT_EQ(line, "");
}

TEST(LineReader, ReadFailureIsToldApartFromEndOfFile) {
    MemoryInput input("a\r\nb", true);
    textio::LineReader reader(input, 2);
    std::string line;
    // readLine() returns false for a failure as well as for the end, so the loop stops either way
    // and only status() tells which it was.
    while (reader.readLine(line)) {
    }
    EXPECT_FALSE(reader.status().ok);
}

TEST(LineWriter, EveryLineEndsWithCrLfAndNothingElseChanges) {
    MemoryOutput output;
    // Four bytes are fewer than the five of "abc" with its CR LF, so even the first line does not
    // fit the buffer whole.
    textio::LineWriter writer(output, 4);
    writer.writeLine("abc");
    writer.writeLine("");
    writer.writeLine(std::string("\0\x1A\r", 3));
    writer.write("raw");
    ASSERT_TRUE(writer.finish().ok);
    // The 15 bytes are 5 for "abc" and its end, 2 for the empty line, 5 for NUL, 0x1A, CR and the
    // added CR LF, and 3 for "raw", which gets no end.
    EXPECT_EQ(output.bytes, std::string("abc\r\n\r\n\0\x1A\r\r\nraw", 15));
    EXPECT_TRUE(output.closed);
}

// Short lines and runs are copied and searched in pieces of fixed sizes: every length around
// those sizes keeps every byte, and the line end is found wherever it stands.
TEST(LineIo, EveryLengthOfLineAndRunKeepsItsBytes) {
    std::string lines;
    std::vector<std::string> expected;
    MemoryOutput output;
    textio::LineWriter writer(output, 4096);
    for (std::size_t length = 0; length <= 80; ++length) {
        std::string line;
        for (std::size_t i = 0; i < length; ++i) {
            // Neighbouring bytes differ and the pattern repeats only after 26, so a piece copied
            // 16, 32 or 64 bytes off its place shows. Length 3 gives "DKR".
            line.push_back(static_cast<char>('A' + (i * 7 + length) % 26));
        }
        expected.push_back(line);
        writer.writeLine(line);
        writer.write(line);  // the same bytes as a run, ended by a bare LF
        writer.write("\n");
        expected.push_back(line);
        // Each length stands twice, once ended by CR LF and once by LF, matching the two entries
        // in expected. Length 0 adds two empty lines.
        lines += line + "\r\n" + line + "\n";
    }
    ASSERT_TRUE(writer.finish().ok);
    EXPECT_EQ(output.bytes, lines);
    EXPECT_EQ(readAll(lines, 4096), expected);
    EXPECT_EQ(readAll<std::string_view>(lines, 4096), expected);
}

TEST(LineWriter, AWriteFailureIsReportedByFinish) {
    MemoryOutput output(10);
    textio::LineWriter writer(output, 4);
    // Five lines of 6 bytes make 30, well past the 10 given to the output. The loop checks
    // nothing, so the error has to be kept until finish().
    for (int i = 0; i < 5; ++i) {
        writer.writeLine("line");
    }
    const platform::Status status = writer.finish();
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.why, "disk full");
}

}  // namespace

namespace {

// A line lent by the view form, when it is the last one in the buffer, survives the refill that
// atEnd() makes: callers look at it after asking.
TEST(LineReader, ALentLineOutlivesTheRefillOfAtEnd) {
    MemoryInput input("ab\r\ncd\r\nefghij\r\n");
    textio::LineReader reader(input, 8);
    std::string_view line;
    ASSERT_TRUE(reader.readLine(line));
    ASSERT_TRUE(reader.readLine(line));  // the last line of the first 8 bytes, which the next 8
                                         // overwrite
    EXPECT_FALSE(reader.atEnd());
    // "cd" lies at offsets 4 and 5 of the buffer. Had the next 8 bytes simply been read over it,
    // the view would now show "ij".
    EXPECT_EQ(line, "cd");
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, "efghij");
}

// Texts whose line ends and first bytes fall every way the block path tells apart.
std::vector<std::string> blockPathTexts() {
    // The 63 x's put a CR at offset 63 and its LF at 64, so that pair straddles a 64-byte
    // boundary, which is also one for chunks of 16 and 32.
    std::vector<std::string> texts = {
        "",
        "a\r\nbc\r\n%d\r\n\r\nlast",
        "a\nb\r\n\n\r\nc\rd\r\ne\r\r\n%\r\n%x\n",
        std::string(63, 'x') + "\r\n" + std::string(64, 'y') + "\r\n%" + std::string(62, 'z') +
            "\r\n\r\n",
        std::string(130, '%') + "\r\n" + std::string(200, 'q') + "\n" + std::string(1, '\0') +
            "\r\nG\r\n2\r\n",
        "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r",
        "ends in a CR\r",
    };
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::uint32_t seed = 13;
    const auto next = [&seed] {
        // Unsigned arithmetic wraps by definition, and the result is taken from the upper bits, as
        // the low ones of such a generator repeat quickly. The first call gives 22290, so the
        // first text gets 50 + 22290 % 250 = 90 pieces.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    static const char* const kPieces[] = {"\r\n", "\n", "\r", "%", "G", "2", "x", "34", "\r\n%"};
    for (int t = 0; t < 6; ++t) {
        std::string text;
        const std::uint32_t pieces = 50 + next() % 250;
        for (std::uint32_t i = 0; i < pieces; ++i) {
            // About one piece in three comes from kPieces, whose size the first 9 must match. The
            // others are runs of 0 to 8 a's, which move the line ends to uneven offsets.
            text += next() % 3 == 0 ? kPieces[next() % 9] : std::string(next() % 9, 'a');
        }
        texts.push_back(text);
    }
    return texts;
}

// The block path against a plain split of the same bytes, for every buffer size that puts line
// ends, CR LF pairs and chunks of the vector search across a refill, and for every width of the
// search: every line the rule must see reaches it, and all others come out as they were.
TEST(LineReaderBlockPath, SameOutputForEveryBufferSizeAndWidth) {
    std::vector<std::size_t> bufferSizes;
    for (std::size_t size = 1; size <= 70; ++size) {
        bufferSizes.push_back(size);
    }
    for (std::size_t size : {127, 128, 129, 200, 4096}) {
        bufferSizes.push_back(size);
    }
    const textio::LineScanWidth widths[] = {textio::LineScanWidth::lineByLine,
                                            textio::LineScanWidth::sse2,
                                            textio::LineScanWidth::avx2};
    for (const std::string& text : blockPathTexts()) {
        const std::vector<std::string> lines = fuzzref::splitLines(text);
        for (std::size_t period : {0, 1, 2, 3, 7}) {
            for (const char* stops : {"", "%", "%G2"}) {
                for (std::size_t bufferSize : bufferSizes) {
                    for (textio::LineScanWidth width : widths) {
                        MemoryInput input(text);
                        MemoryOutput output;
                        textio::LineReader reader(input, bufferSize, width);
                        // The added 1 keeps the writer's buffer from being empty when the reader's
                        // is 1 byte. A reader's 7 gives 4 here, so flushes and refills fall at
                        // different places.
                        textio::LineWriter writer(output, 1 + bufferSize / 2);
                        MarkingRule rule(period, stops);
                        textio::rewriteLines(reader, writer, rule);
                        ASSERT_TRUE(writer.finish().ok);

                        // The expected text is built from the rule's own record: the line seen at
                        // each turn is marked with that turn, and the others stay as split.
                        std::vector<std::string> expected = lines;
                        for (std::size_t turn = 0; turn < rule.seen.size(); ++turn) {
                            const std::size_t seen = rule.seen[turn];
                            ASSERT_LT(seen, expected.size());
                            expected[seen] = MarkingRule::marked(expected[seen], turn);
                        }
                        // ASSERT ends the test at the first failure among 43,875 combinations, so
                        // the message has to name the one that failed.
                        const std::string what = "text \"" + text.substr(0, 40) + "\", period " +
                                                 std::to_string(period) + ", stops \"" + stops +
                                                 "\", buffer " + std::to_string(bufferSize) +
                                                 ", width " + std::to_string(int(width));
                        ASSERT_EQ(output.bytes, fuzzref::joinLines(expected)) << what;
                        // The comparison above cannot notice a line the rule was never shown,
                        // since such a line is expected unmarked too. Seeing more lines than
                        // needed is allowed; missing one that mustSee() names is not.
                        for (std::size_t i = 0; i < lines.size(); ++i) {
                            if (rule.mustSee(i, lines[i])) {
                                ASSERT_TRUE(std::count(rule.seen.begin(), rule.seen.end(), i))
                                    << what << ": line " << i << " went by unseen";
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
