#pragma once

#include "platform/file_system.h"
#include "shared/flush_worker.h"

namespace platform::posix {

// Files over plain descriptors without any buffer of their own: callers buffer.
class PosixInputFile : public InputFile {
  public:
    explicit PosixInputFile(int descriptor);
    ~PosixInputFile() override;
    PosixInputFile(const PosixInputFile&) = delete;
    PosixInputFile& operator=(const PosixInputFile&) = delete;

    std::size_t read(char* buffer, std::size_t size) override;
    Status status() const override { return status_; }
    void willBeReadOnce() override;

  private:
    void dropPagesRead();

    int descriptor_;
    Status status_;
    bool readOnce_ = false;
    std::size_t read_ = 0;
    std::size_t dropped_ = 0;
};

class PosixOutputFile : public OutputFile {
  public:
    explicit PosixOutputFile(int descriptor);
    ~PosixOutputFile() override;
    PosixOutputFile(const PosixOutputFile&) = delete;
    PosixOutputFile& operator=(const PosixOutputFile&) = delete;

    bool write(const char* data, std::size_t size) override;
    Status status() const override { return status_; }
    Status syncToDisk() override;
    void startSyncToDisk() override;
    Status close() override;

  private:
    void handNewBytesToDisk();

    int descriptor_;
    Status status_;
    std::size_t written_ = 0;
    std::size_t handedToDisk_ = 0;
    FileFlushes flushes_;
};

}  // namespace platform::posix
