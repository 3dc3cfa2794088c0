#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace samplegame {

// Writes a file through a large buffer in binary mode; lines end with CR LF as in the game's
// files. A writer without a path only counts bytes (to size a database before writing it).
// Failures throw std::runtime_error naming the file.
class StreamingWriter {
  public:
    explicit StreamingWriter(const std::string& path);
    StreamingWriter();  // counting only
    ~StreamingWriter();
    StreamingWriter(const StreamingWriter&) = delete;
    StreamingWriter& operator=(const StreamingWriter&) = delete;

    void write(std::string_view bytes);
    void line(std::string_view text) {
        write(text);
        write("\r\n");
    }
    // Space for `size` bytes that the caller fills at once, e.g. with random bytes.
    char* reserve(std::size_t size);
    void close();

    std::uint64_t bytesWritten() const { return written_; }

  private:
    void flush();
    [[noreturn]] void fail(const char* what) const;

    std::string path_;
    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::uint64_t written_ = 0;
};

}  // namespace samplegame
