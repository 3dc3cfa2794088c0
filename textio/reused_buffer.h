#pragma once

#include <cstddef>

namespace textio {

// A buffer that starts on a page and, once freed, is kept for the next one of its size. A run
// makes a reader and a writer for every file, and memory of a large buffer's size comes fresh
// from the system each time, to be zeroed and faulted in page by page; and the system copies
// file data fastest to and from memory that starts on a page, as its own cache does. A few are
// kept per thread; their contents are not cleared.
class ReusedBuffer {
  public:
    static constexpr std::size_t kPage = 4096;

    explicit ReusedBuffer(std::size_t size);
    ~ReusedBuffer();
    ReusedBuffer(const ReusedBuffer&) = delete;
    ReusedBuffer& operator=(const ReusedBuffer&) = delete;

    char* get() const { return data_; }
    char& operator[](std::size_t at) const { return data_[at]; }

  private:
    std::size_t size_;
    char* data_;
};

}  // namespace textio
