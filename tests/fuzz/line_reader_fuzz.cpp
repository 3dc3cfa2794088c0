// The line reader and writer against a plain split and join of the same bytes, for buffers so
// small that lines and CR LF pairs straddle every refill, and for files that hand out their bytes
// in short reads; and the block path, which must hand every line a rule asks for to the rule and
// pass on all others as they were, with every width of its search finding the same runs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "marking_rule.h"
#include "reference_lines.h"
#include "tests/support/memory_files.h"
#include "textio/line_reader.h"
#include "textio/line_writer.h"
#include "textio/rewrite_lines.h"

namespace {

using testsupport::MemoryInput;
using testsupport::MemoryOutput;

// 1..64 bytes, or the reader's and writer's default when the byte says 0.
std::size_t bufferSizeFrom(std::uint8_t byte, std::size_t defaultSize) {
    const std::size_t size = byte % 65;
    return size == 0 ? defaultSize : size;
}

textio::LineScanWidth widthFrom(std::uint8_t byte) {
    switch (byte / 65 % 3) {
        case 0:
            return textio::LineScanWidth::avx2;
        case 1:
            return textio::LineScanWidth::sse2;
        default:
            return textio::LineScanWidth::lineByLine;
    }
}

std::string stopsFrom(std::uint8_t byte) {
    static const char* const kStops[] = {"%", "", "%G2", "\r\n%"};
    return kStops[byte / 65 % 4];
}

void checkBlockPath(const std::string& bytes, const std::vector<std::string>& expected,
                    std::size_t readerBuffer, std::size_t largestRead, textio::LineScanWidth width,
                    std::size_t period, const std::string& stops) {
    MemoryInput input(bytes, false, largestRead);
    MemoryOutput output;
    textio::LineReader reader(input, readerBuffer, width);
    textio::LineWriter writer(output);
    MarkingRule rule(period, stops);
    textio::rewriteLines(reader, writer, rule);
    FUZZ_CHECK(writer.finish().ok);
    std::vector<std::string> marked = expected;
    std::vector<bool> seen(expected.size(), false);
    for (std::size_t turn = 0; turn < rule.seen.size(); ++turn) {
        const std::size_t line = rule.seen[turn];
        FUZZ_CHECK(line < marked.size());
        marked[line] = MarkingRule::marked(marked[line], turn);
        seen[line] = true;
    }
    FUZZ_CHECK(!output.writtenAfterClose);
    FUZZ_CHECK(output.bytes == fuzzref::joinLines(marked));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        FUZZ_CHECK(seen[i] || !rule.mustSee(i, expected[i]));
    }

    // The runs themselves, from every line start: the same whatever the width.
    const textio::LinesAhead ahead(period == 0 ? textio::LinesAhead::kAll : period, stops);
    const textio::LineScanner reference = textio::lineScanner(textio::LineScanWidth::lineByLine);
    const char* end = bytes.data() + bytes.size();
    for (const char* at = bytes.data(); at < end;) {
        const textio::LineRun run = reference(at, end, ahead);
        for (textio::LineScanWidth other :
             {textio::LineScanWidth::sse2, textio::LineScanWidth::avx2}) {
            const textio::LineRun found = textio::lineScanner(other)(at, end, ahead);
            FUZZ_CHECK(found.bytes == run.bytes && found.lines == run.lines);
        }
        const auto* lineFeed =
            static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        at = lineFeed == nullptr ? end : lineFeed + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const std::size_t readerBuffer =
        bufferSizeFrom(data[0], textio::LineReader::kDefaultBufferSize);
    const std::size_t writerBuffer =
        bufferSizeFrom(data[1], textio::LineWriter::kDefaultBufferSize);
    // A read may return fewer bytes than asked for, as reads of pipes and some files do.
    const std::size_t largestRead = data[2] % 16 == 0 ? SIZE_MAX : data[2] % 16;
    const std::string bytes(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::vector<std::string> expected = fuzzref::splitLines(bytes);

    MemoryInput input(bytes, false, largestRead);
    textio::LineReader reader(input, readerBuffer);
    std::vector<std::string> lines;
    std::string line = "left over from before";
    while (reader.readLine(line)) {
        lines.push_back(line);
        FUZZ_CHECK(lines.size() <= expected.size());
    }
    FUZZ_CHECK(line.empty());
    FUZZ_CHECK(reader.atEnd());
    FUZZ_CHECK(reader.status().ok);
    FUZZ_CHECK(lines == expected);

    // The same lines through the form that lends views into the reader's buffer.
    MemoryInput inputForViews(bytes, false, largestRead);
    textio::LineReader viewReader(inputForViews, readerBuffer);
    std::vector<std::string> viewed;
    std::string_view view;
    while (viewReader.readLine(view)) {
        viewed.emplace_back(view);
        FUZZ_CHECK(viewed.size() <= expected.size());
    }
    FUZZ_CHECK(viewed == expected);

    MemoryOutput output;
    textio::LineWriter writer(output, writerBuffer);
    for (const std::string& each : expected) {
        writer.writeLine(each);
    }
    FUZZ_CHECK(writer.finish().ok);
    FUZZ_CHECK(output.closed && !output.writtenAfterClose);
    FUZZ_CHECK(output.bytes == fuzzref::joinLines(expected));

    checkBlockPath(bytes, expected, readerBuffer, largestRead, widthFrom(data[1]),
                   (data[2] >> 4) % 8, stopsFrom(data[0]));
    return 0;
}
