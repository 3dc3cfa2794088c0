#include "posix/posix_file_streams.h"

#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "posix/errno_status.h"

namespace platform::posix {

namespace {

// Written bytes are handed to the disk in steps of this size while the file is written, so that
// the disk works while the program goes on, as the system's own writer does on Windows; a sync
// at the end then waits only for the last part instead of for the whole file.
constexpr std::size_t kWriteBehindBytes = 8 << 20;
// Pages of a file read once are let go in steps of this size, so that the hint costs a call per
// step rather than per read.
constexpr std::size_t kDropBehindBytes = 8 << 20;

Status syncDescriptor(int descriptor) {
    while (::fsync(descriptor) != 0) {
        if (errno != EINTR) {
            return failureFor(errno);
        }
    }
    return Status::success();
}

}  // namespace

PosixInputFile::PosixInputFile(int descriptor) : descriptor_(descriptor) {}

PosixInputFile::~PosixInputFile() {
    if (readOnce_) {
        dropPagesRead();
    }
    ::close(descriptor_);
}

void PosixInputFile::willBeReadOnce() {
    readOnce_ = true;
    ::posix_fadvise(descriptor_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

// Only clean pages go: the file is read, not written, so nothing it holds is lost.
void PosixInputFile::dropPagesRead() {
    if (read_ > dropped_) {
        ::posix_fadvise(descriptor_, static_cast<off_t>(dropped_),
                        static_cast<off_t>(read_ - dropped_), POSIX_FADV_DONTNEED);
        dropped_ = read_;
    }
}

std::size_t PosixInputFile::read(char* buffer, std::size_t size) {
    if (!status_.ok) {
        return 0;
    }
    for (;;) {
        const ssize_t got = ::read(descriptor_, buffer, size);
        if (got >= 0) {
            read_ += static_cast<std::size_t>(got);
            if (readOnce_ && (read_ - dropped_ >= kDropBehindBytes || got == 0)) {
                dropPagesRead();
            }
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            status_ = failureFor(errno);
            return 0;
        }
    }
}

PosixOutputFile::PosixOutputFile(int descriptor) : descriptor_(descriptor) {}

PosixOutputFile::~PosixOutputFile() {
    flushes_.finish(status_);
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

bool PosixOutputFile::write(const char* data, std::size_t size) {
    if (!status_.ok) {
        return false;
    }
    if (descriptor_ < 0) {
        status_ = Status::failure("", ErrorKind::other, Detail::alreadyClosed);
        return false;
    }
    while (size > 0) {
        const ssize_t written = ::write(descriptor_, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            status_ = failureFor(errno);
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        written_ += static_cast<std::size_t>(written);
    }
    if (written_ - handedToDisk_ >= kWriteBehindBytes) {
        handNewBytesToDisk();
    }
    return true;
}

void PosixOutputFile::startSyncToDisk() {
    if (!status_.ok || descriptor_ < 0) {
        return;
    }
    // A child made by fork() has none of its parent's threads, the worker's among them.
    static std::once_flag forkRule;
    std::call_once(forkRule, [] {
        (void)::pthread_atfork(nullptr, nullptr, &FlushWorker::forgetParentsWorker);
    });
    flushes_.start(written_, [descriptor = descriptor_] { return syncDescriptor(descriptor); });
}

void PosixOutputFile::handNewBytesToDisk() {
    // Only starts the writing; its outcome is what syncToDisk reports.
    ::sync_file_range(descriptor_, static_cast<off_t>(handedToDisk_),
                      static_cast<off_t>(written_ - handedToDisk_), SYNC_FILE_RANGE_WRITE);
    handedToDisk_ = written_;
}

Status PosixOutputFile::syncToDisk() {
    if (!status_.ok) {
        return status_;
    }
    if (descriptor_ < 0) {
        return Status::failure("", ErrorKind::other, Detail::alreadyClosed);
    }
    flushes_.sync(status_, written_, [this] { return syncDescriptor(descriptor_); });
    return status_;
}

Status PosixOutputFile::close() {
    flushes_.finish(status_);  // never a descriptor closed under the worker
    if (descriptor_ < 0) {
        return status_;
    }
    // Linux closes the descriptor even when close() reports EINTR: never retry it.
    const int result = ::close(descriptor_);
    descriptor_ = -1;
    if (result != 0 && status_.ok && errno != EINTR) {
        status_ = failureFor(errno);
    }
    return status_;
}

}  // namespace platform::posix
