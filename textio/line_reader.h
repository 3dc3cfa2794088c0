#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace textio {

// Reads a file line by line, byte for byte, the same on every build: a line ends at LF, a CR
// directly before that LF belongs to the line end, and the last line may lack a line end. Any
// other byte (a lone CR, NUL, 0x1A) belongs to the line.
class LineReader {
  public:
    static constexpr std::size_t kDefaultBufferSize = 256 * 1024;

    explicit LineReader(platform::InputFile& file, std::size_t bufferSize = kDefaultBufferSize);

    // The next line without its line end; false when no byte is left (or reading failed).
    bool readLine(std::string& line);
    // The same without a copy: `line` points into the reader's own memory and stays valid until
    // the next call. The way for files of tens of millions of short lines.
    bool readLine(std::string_view& line) {
        // Inline: per line, the common case is one search and no copy.
        if (begin_ < end_) {
            const char* start = buffer_.get() + begin_;
            const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
            if (newline != nullptr) {
                std::size_t length = static_cast<std::size_t>(newline - start);
                begin_ += length + 1;
                if (length > 0 && start[length - 1] == '\r') {
                    --length;
                }
                line = std::string_view(start, length);
                return true;
            }
        }
        return readLineAcrossBuffers(line);
    }
    // True when no byte is left to read (or reading failed).
    bool atEnd();
    // Tells a real end of file from a read failure.
    platform::Status status() const { return file_.status(); }

  private:
    bool fill();
    bool readLineAcrossBuffers(std::string_view& line);

    platform::InputFile& file_;
    // Not zeroed: a reader is made for every file, and every byte is read before it is used.
    std::unique_ptr<char[]> buffer_;
    std::size_t bufferSize_;
    std::string spill_;  // a line that goes on past the buffer's end, for the view form
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

}  // namespace textio
