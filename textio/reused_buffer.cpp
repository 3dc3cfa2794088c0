/*
 * Hands out page-aligned blocks and takes them back into a short list kept per thread, so that
 * asking again for a size just freed skips the allocator. The constructor takes a block and the
 * destructor gives it back; once the list is full, the block is freed instead.
 */
#include "textio/reused_buffer.h"

#include <new>
#include <vector>

namespace textio {
namespace {

// A reader and a writer at a time, and a few to spare.
constexpr std::size_t kBuffersKept = 4;

struct KeptBuffer {
    std::size_t size;
    char* data;
};

// Frees what is still kept when the thread ends.
class KeptBuffers {
  public:
    KeptBuffers() = default;
    KeptBuffers(const KeptBuffers&) = delete;
    KeptBuffers& operator=(const KeptBuffers&) = delete;
    ~KeptBuffers() {
        for (const KeptBuffer& buffer : buffers_) {
            release(buffer.data);
        }
    }

    char* take(std::size_t size) {
        // Only the exact size matches: with 4096 kept, a request for 4000 allocates anew.
        for (auto it = buffers_.begin(); it != buffers_.end(); ++it) {
            if (it->size == size) {
                char* data = it->data;
                buffers_.erase(it);
                return data;
            }
        }
        return static_cast<char*>(::operator new[](size, std::align_val_t(ReusedBuffer::kPage)));
    }

    void give(std::size_t size, char* data) {
        if (buffers_.size() < kBuffersKept) {
            buffers_.push_back({size, data});
        } else {
            release(data);
        }
    }

  private:
    // The alignment must be the one take() allocated with, or the delete is undefined behaviour.
    static void release(char* data) {
        ::operator delete[](data, std::align_val_t(ReusedBuffer::kPage));
    }

    std::vector<KeptBuffer> buffers_;
};

KeptBuffers& keptBuffers() {
    thread_local KeptBuffers kept;
    return kept;
}

}  // namespace

// size_ is declared before data_, so it is set by the time take() reads it.
ReusedBuffer::ReusedBuffer(std::size_t size)
    : size_(size == 0 ? 1 : size), data_(keptBuffers().take(size_)) {}

ReusedBuffer::~ReusedBuffer() {
    keptBuffers().give(size_, data_);
}

}  // namespace textio
