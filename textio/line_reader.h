#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "textio/line_scan.h"
#include "textio/lines_ahead.h"
#include "textio/reused_buffer.h"

namespace textio {

class LineWriter;

// Whole lines passed on in one piece by the block path: their bytes with their line ends, which
// are already what the writer would write for them.
struct PassedLines {
    std::string_view bytes;
    std::size_t count = 0;
};

// Reads a file line by line, byte for byte, the same on every build: a line ends at LF, a CR
// directly before that LF belongs to the line end, and the last line may lack a line end. Any
// other byte (a lone CR, NUL, 0x1A) belongs to the line.
class LineReader {
  public:
    static constexpr std::size_t kDefaultBufferSize = 1024 * 1024;

    // `scanWidth` as lineScanner() takes it; tests choose each in turn.
    explicit LineReader(platform::InputFile& file, std::size_t bufferSize = kDefaultBufferSize,
                        LineScanWidth scanWidth = widestLineScan());

    // The next line without its line end; false when no byte is left (or reading failed).
    bool readLine(std::string& line);
    // The same without a copy: `line` points into the reader's own memory and stays valid until
    // the next read or pass (atEnd() keeps it). The way for files of tens of millions of short
    // lines.
    bool readLine(std::string_view& line) {
        // Inline: per line, the common case is one search and no copy.
        if (begin_ < end_) {
            char* const start = buffer_.get() + begin_;
            const char* newline = findLineFeed(start, end_ - begin_);
            if (newline != nullptr) {
                std::size_t length = static_cast<std::size_t>(newline - start);
                begin_ += length + 1;
                inPlace_ = nullptr;
                if (length > 0 && start[length - 1] == '\r') {
                    --length;
                    inPlace_ = start;
                }
                line = std::string_view(start, length);
                if (begin_ == end_) {
                    keepBeyondRefill(line);  // the buffer's last line
                }
                return true;
            }
        }
        inPlace_ = nullptr;
        return readLineAcrossBuffers(line);
    }
    // Where the line the view form has just lent stands in the buffer with its CR LF, or nullptr
    // (it ended in a bare LF, or went on past the buffer). The caller may write bytes of the same
    // length over the line: they are never read again.
    char* lineInPlace() const { return inPlace_; }
    // Bytes of the buffer lent to `writer` (LineWriter::writeLent) are settled before the buffer
    // is filled anew; nullptr once nothing is lent any more.
    void lendTo(LineWriter* writer) { lentTo_ = writer; }

    // The block path: passes over the longest run of whole lines ahead that `ahead` lets through
    // unchanged (see LineRun) within the bytes already read, and returns them, valid until the
    // buffer is filled anew (by a later readLine() or atEnd()). An empty run means that the next
    // line must be read by readLine(): it may change, it ends in a bare LF, or it goes on past the
    // buffer.
    PassedLines passLines(const LinesAhead& ahead) {
        const char* start = buffer_.get() + begin_;
        // Most runs are cut short by the very next line (a section's marker, a line the rule
        // changes): no scan for those.
        if (ahead.count() == 0 || begin_ == end_ || ahead.isStop(*start)) {
            return {std::string_view(start, 0), 0};
        }
        const LineRun run = scan_(start, buffer_.get() + end_, ahead);
        begin_ += run.bytes;
        return {std::string_view(start, run.bytes), run.lines};
    }

    // True when no byte is left to read (or reading failed).
    bool atEnd();
    // The first byte of the next line (of its line end, for an empty line); only once atEnd()
    // has said false.
    char nextByte() const { return buffer_[begin_]; }
    // Tells a real end of file from a read failure.
    platform::Status status() const { return file_.status(); }

  private:
    // The LF among the `size` bytes at `start`, or nullptr. Most lines are a few bytes long: their
    // bytes are looked at one by one, as a call of memchr (in Wine's runtime a loop over bytes
    // too) costs more; a longer line is left to memchr.
    static const char* findLineFeed(const char* start, std::size_t size) {
        constexpr std::size_t kLookedAtFirst = 16;
        const std::size_t first = size < kLookedAtFirst ? size : kLookedAtFirst;
        for (std::size_t i = 0; i < first; ++i) {
            if (start[i] == '\n') {
                return start + i;
            }
        }
        return size > first
                   ? static_cast<const char*>(std::memchr(start + first, '\n', size - first))
                   : nullptr;
    }

    bool fill();
    bool readLineAcrossBuffers(std::string_view& line);
    void keepBeyondRefill(std::string_view& line);

    platform::InputFile& file_;
    // Not zeroed: a reader is made for every file, and every byte is read before it is used.
    ReusedBuffer buffer_;
    std::size_t bufferSize_;
    LineScanner scan_;
    // A line that goes on past the buffer's end, or ends right at it, for the view form.
    std::string spill_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    char* inPlace_ = nullptr;
    LineWriter* lentTo_ = nullptr;
};

}  // namespace textio
