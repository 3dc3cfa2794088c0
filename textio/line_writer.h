#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/file_system.h"
#include "textio/copy_bytes.h"
#include "textio/reused_buffer.h"

namespace textio {

// Writes lines through a large buffer; every line is followed by CR LF. A failed write is
// remembered and reported by finish(), so callers may write on and check once.
class LineWriter {
  public:
    static constexpr std::size_t kDefaultBufferSize = 1024 * 1024;

    explicit LineWriter(platform::OutputFile& file, std::size_t bufferSize = kDefaultBufferSize);

    void writeLine(std::string_view line) {
        if (!lent_.empty()) {
            settleLent();
        }
        // Inline: most lines of a country file are a few bytes long and fit at once.
        if (line.size() + 2 <= bufferSize_ - used_) {
            char* at = buffer_.get() + used_;
            copyBytes(at, line.data(), line.size());
            at[line.size()] = '\r';
            at[line.size() + 1] = '\n';
            used_ += line.size() + 2;
            return;
        }
        write(line);
        write("\r\n");
    }
    // Bytes as they are, without a line end.
    void write(std::string_view bytes);
    // The same for bytes that stay where they are until settleLent(), which the next write of
    // any other kind calls too: bytes that follow on from the last ones lent join them, so that
    // a reader's whole buffer, passed on piece by piece, goes to the file in one write.
    void writeLent(std::string_view bytes) {
        if (!lent_.empty() && bytes.data() == lent_.data() + lent_.size()) {
            lent_ = std::string_view(lent_.data(), lent_.size() + bytes.size());
            return;
        }
        settleLent();
        lent_ = bytes;
    }
    // Takes in the lent bytes, by writing or copying them: they may change afterwards.
    void settleLent();
    // Flushes and closes the file; the first failure of any write, the flush or the close.
    platform::Status finish();
    // The same, and the file is on the disk itself before it is closed.
    platform::Status finishOnDisk();
    // Flushes and asks the system to start putting the file on the disk, which stays open for
    // a later sync; the first failure of any write or the flush.
    platform::Status finishLeavingOpen();

  private:
    void flush();

    platform::OutputFile& file_;
    // Not zeroed: a writer is made for every file, and only written bytes are flushed.
    ReusedBuffer buffer_;
    std::size_t bufferSize_;
    // Bytes written at once from where they are, not through the buffer: a system call costs
    // about as much as copying this many.
    static constexpr std::size_t kLeastDirectWrite = 64 * 1024;
    std::size_t directWriteSize_;
    std::size_t used_ = 0;
    std::string_view lent_;
};

}  // namespace textio
