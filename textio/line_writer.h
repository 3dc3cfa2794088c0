#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace textio {

// Writes lines through a large buffer; every line is followed by CR LF. A failed write is
// remembered and reported by finish(), so callers may write on and check once.
class LineWriter {
  public:
    static constexpr std::size_t kDefaultBufferSize = 256 * 1024;

    explicit LineWriter(platform::OutputFile& file, std::size_t bufferSize = kDefaultBufferSize);

    void writeLine(std::string_view line);
    // Bytes as they are, without a line end.
    void write(std::string_view bytes);
    // Flushes and closes the file; the first failure of any write, the flush or the close.
    platform::Status finish();

  private:
    void flush();

    platform::OutputFile& file_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

}  // namespace textio
