/*
 * Backs one stream of bytes from a string and gathers another into a string, with failures a test
 * can set off at a chosen point. Reading moves a position through the held bytes and may deliver
 * them in small pieces. Writing appends until a limit would be passed, and from then on the output
 * stays failed. Neither side throws for a failure: it shows in `status()`, which a caller has to
 * ask for.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/file_system.h"

// In-memory files, so that line handling is tested apart from any operating system.
namespace testsupport {

class MemoryInput : public platform::InputFile {
  public:
    // A read hands out at most `largestRead` bytes, as reads of pipes and some files do.
    explicit MemoryInput(std::string bytes, bool failAtEnd = false,
                         std::size_t largestRead = std::string::npos)
        : bytes_(std::move(bytes)), failAtEnd_(failAtEnd), largestRead_(largestRead) {}
    std::size_t read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min({size, largestRead_, bytes_.size() - position_});
        std::memcpy(buffer, bytes_.data() + position_, n);
        position_ += n;
        // The failure comes with the read that returns nothing, after every byte was delivered, so
        // only `status()` tells it from a plain end.
        failed_ = n == 0 && failAtEnd_;
        return n;
    }
    platform::Status status() const override {
        return failed_ ? platform::Status::failure("read error") : platform::Status::success();
    }

  private:
    std::string bytes_;
    std::size_t position_ = 0;
    bool failAtEnd_;
    std::size_t largestRead_;
    bool failed_ = false;
};

class MemoryOutput : public platform::OutputFile {
  public:
    explicit MemoryOutput(std::size_t failAfter = std::string::npos) : failAfter_(failAfter) {}
    bool write(const char* data, std::size_t size) override {
        writtenAfterClose = writtenAfterClose || closed;
        // A write past the limit is refused whole: with a limit of 10 and 8 bytes held, 3 more add
        // nothing, and a later single byte is refused too.
        if (failed_ || bytes.size() + size > failAfter_) {
            failed_ = true;
            return false;
        }
        bytes.append(data, size);
        return true;
    }
    platform::Status status() const override {
        return failed_ ? platform::Status::failure("disk full") : platform::Status::success();
    }
    platform::Status syncToDisk() override { return status(); }
    void startSyncToDisk() override {}
    platform::Status close() override {
        closed = true;
        return status();
    }
    std::string bytes;
    bool closed = false;
    bool writtenAfterClose = false;  // a writer's fault

  private:
    std::size_t failAfter_;
    bool failed_ = false;
};

}  // namespace testsupport
