/*
 * Gathers small pieces in a buffer and passes large ones straight to the file, in the order they
 * came; the first failed write is remembered until flush() or failed() is asked.
 */
#include "installer/art_output_buffer.h"

#include <algorithm>
#include <cstring>

namespace installer {

ArtOutputBuffer::ArtOutputBuffer(platform::OutputFile& file, std::size_t capacity)
    : file_(file),
      capacity_(std::max<std::size_t>(capacity, 1)),
      buffer_(capacity_),
      directWriteSize_(std::max<std::size_t>(capacity_ / 16, 1)) {}

void ArtOutputBuffer::writeBytes(const char* data, std::size_t size) {
    // With a capacity of 1 MiB this means 64 KiB or more. Collected bytes go out first, or they
    // would land behind this piece.
    if (size >= directWriteSize_) {
        flush();
        writeThrough(data, size);
        return;
    }
    if (size > capacity_ - used_) {
        flush();
    }
    std::memcpy(buffer_.get() + used_, data, size);
    used_ += size;
}

bool ArtOutputBuffer::flush() {
    if (used_ > 0) {
        writeThrough(buffer_.get(), used_);
        used_ = 0;
    }
    return !failed_;
}

void ArtOutputBuffer::writeThrough(const char* data, std::size_t size) {
    if (!failed_ && !file_.write(data, size)) {
        failed_ = true;
    }
}

}  // namespace installer
