/*
 * Collects bytes in a fixed buffer and passes them to the file when room runs out or on close.
 * Bytes count as written once they enter the buffer, not when they reach the disk. Without a file,
 * flushing just empties the buffer, and that is all the counting variant needs.
 */
#include "samplegame/streaming_writer.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace samplegame {

namespace {
// Large enough for fast writes, small enough to stay on the heap: under Wine a fresh block of a
// megabyte per file made generating a folder take seconds.
constexpr std::size_t kBufferSize = 128 * 1024;
}  // namespace

StreamingWriter::StreamingWriter(const std::string& path) : path_(path), buffer_(kBufferSize) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        fail("cannot be created");
    }
}

StreamingWriter::StreamingWriter() : buffer_(kBufferSize) {}

StreamingWriter::~StreamingWriter() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void StreamingWriter::write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (used_ == buffer_.size()) {
            flush();
        }
        // Long input is split: 300 KiB into an empty buffer goes in as 128, 128 and 44 KiB, the
        // last part staying buffered.
        std::size_t part = std::min(bytes.size(), buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, bytes.data(), part);
        used_ += part;
        written_ += part;
        bytes.remove_prefix(part);
    }
}

char* StreamingWriter::reserve(std::size_t size) {
    if (size > buffer_.size()) {
        throw std::logic_error("reserve larger than the write buffer");
    }
    if (buffer_.size() - used_ < size) {
        flush();
    }
    // The caller must fill this space before the next write, reserve or close, as each of them may
    // flush it.
    char* space = buffer_.data() + used_;
    used_ += size;
    written_ += size;
    return space;
}

void StreamingWriter::flush() {
    if (file_ != nullptr && used_ > 0 && std::fwrite(buffer_.data(), 1, used_, file_) != used_) {
        fail("cannot be written");
    }
    used_ = 0;
}

void StreamingWriter::close() {
    flush();
    if (file_ != nullptr) {
        std::FILE* file = file_;
        // Cleared before fclose, which ends the handle even when it fails; otherwise the
        // destructor would close it a second time.
        file_ = nullptr;
        if (std::fclose(file) != 0) {
            fail("cannot be closed");
        }
    }
}

void StreamingWriter::fail(const char* what) const {
    throw std::runtime_error("sample game: \"" + path_ + "\" " + what + ": " +
                             std::strerror(errno));
}

}  // namespace samplegame
