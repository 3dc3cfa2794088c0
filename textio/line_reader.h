#pragma once

#include <cstddef>
#include <string>
#include <vector>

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
    // True when no byte is left to read (or reading failed).
    bool atEnd();
    // Tells a real end of file from a read failure.
    platform::Status status() const { return file_.status(); }

  private:
    bool fill();

    platform::InputFile& file_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

}  // namespace textio
