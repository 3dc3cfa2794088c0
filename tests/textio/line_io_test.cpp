#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "textio/line_reader.h"
#include "textio/line_writer.h"

namespace {

// In-memory files, so the line handling is tested apart from any operating system.
class MemoryInput : public platform::InputFile {
  public:
    explicit MemoryInput(std::string bytes, bool failAtEnd = false)
        : bytes_(std::move(bytes)), failAtEnd_(failAtEnd) {}
    std::size_t read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min(size, bytes_.size() - position_);
        std::memcpy(buffer, bytes_.data() + position_, n);
        position_ += n;
        failed_ = n == 0 && failAtEnd_;
        return n;
    }
    platform::Status status() const override {
        return failed_ ? platform::Status::failure("read error") : platform::Status::success();
    }

  private:
    std::string bytes_;
    std::size_t position_ = 0;
    bool failAtEnd_;
    bool failed_ = false;
};

class MemoryOutput : public platform::OutputFile {
  public:
    explicit MemoryOutput(std::size_t failAfter = std::string::npos) : failAfter_(failAfter) {}
    bool write(const char* data, std::size_t size) override {
        if (failed_ || bytes.size() + size > failAfter_) {
            failed_ = true;
            return false;
        }
        bytes.append(data, size);
        return true;
    }
    platform::Status status() const override {
        return failed_ ? platform::Status::failure("disk full") : platform::Status::success();
    }
    platform::Status syncToDisk() override { return status(); }
    platform::Status close() override {
        closed = true;
        return status();
    }
    std::string bytes;
    bool closed = false;

  private:
    std::size_t failAfter_;
    bool failed_ = false;
};

// Every line, read into a string (`Line` std::string) or lent as a view (std::string_view).
template <class Line = std::string>
std::vector<std::string> readAll(const std::string& bytes, std::size_t bufferSize) {
    MemoryInput input(bytes);
    textio::LineReader reader(input, bufferSize);
    std::vector<std::string> lines;
    Line line;
    while (reader.readLine(line)) {
        lines.emplace_back(line);
    }
    return lines;
}

struct SplitCase {
    const char* name;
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
    while (reader.readLine(line)) {
    }
    EXPECT_FALSE(reader.status().ok);
}

TEST(LineWriter, EveryLineEndsWithCrLfAndNothingElseChanges) {
    MemoryOutput output;
    textio::LineWriter writer(output, 4);
    writer.writeLine("abc");
    writer.writeLine("");
    writer.writeLine(std::string("\0\x1A\r", 3));
    writer.write("raw");
    ASSERT_TRUE(writer.finish().ok);
    EXPECT_EQ(output.bytes, std::string("abc\r\n\r\n\0\x1A\r\r\nraw", 15));
    EXPECT_TRUE(output.closed);
}

TEST(LineWriter, AWriteFailureIsReportedByFinish) {
    MemoryOutput output(10);
    textio::LineWriter writer(output, 4);
    for (int i = 0; i < 5; ++i) {
        writer.writeLine("line");
    }
    const platform::Status status = writer.finish();
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.why, "disk full");
}

}  // namespace
