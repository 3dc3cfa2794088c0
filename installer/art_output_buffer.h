#pragma once

#include <cstddef>
#include <memory>

#include "installer/art_scanner.h"
#include "platform/file_system.h"
#include "textio/reused_buffer.h"

namespace installer {

// Collects the scanner's small pieces into one large write; long runs of unchanged bytes go to
// the file as they are, without a copy. After a failed write every later write is skipped.
class ArtOutputBuffer : public ArtScanSink {
  public:
    ArtOutputBuffer(platform::OutputFile& file, std::size_t capacity);

    void writeBytes(const char* data, std::size_t size) override;
    // Writes what is collected; false once any write has failed.
    bool flush();
    bool failed() const { return failed_; }

  private:
    void writeThrough(const char* data, std::size_t size);

    platform::OutputFile& file_;
    std::size_t capacity_;
    // Not zeroed: when names change no length, every piece is large and goes to the file as it
    // is, and the buffer's pages are never touched.
    textio::ReusedBuffer buffer_;
    std::size_t used_ = 0;
    std::size_t directWriteSize_;
    bool failed_ = false;
};

}  // namespace installer
