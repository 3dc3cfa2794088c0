#include "win32/win32_file_streams.h"

#include <algorithm>
#include <memory>

#include "shared/flush_worker.h"
#include "win32/held_file_wait.h"
#include "win32/system_error_text.h"
#include "win32/wide_text.h"

namespace platform::win32 {
namespace {

// ReadFile and WriteFile take a DWORD count; larger requests go in pieces of this size.
constexpr std::size_t kLargestTransfer = 1u << 30;

class Win32InputFile : public InputFile {
  public:
    explicit Win32InputFile(HANDLE handle) : handle_(handle) {}
    ~Win32InputFile() override { CloseHandle(handle_); }
    Win32InputFile(const Win32InputFile&) = delete;
    Win32InputFile& operator=(const Win32InputFile&) = delete;

    std::size_t read(char* buffer, std::size_t size) override {
        if (!status_.ok || size == 0) {
            return 0;
        }
        DWORD got = 0;
        DWORD wanted = static_cast<DWORD>(std::min(size, kLargestTransfer));
        if (!ReadFile(handle_, buffer, wanted, &got, nullptr)) {
            status_ = lastErrorFailure();
            return 0;
        }
        return got;
    }

    Status status() const override { return status_; }

    // Nothing more to ask: every file is opened with FILE_FLAG_SEQUENTIAL_SCAN, which has the
    // cache read ahead and let go of the pages behind the reader.
    void willBeReadOnce() override {}

  private:
    HANDLE handle_;
    Status status_;
};

class Win32OutputFile : public OutputFile {
  public:
    explicit Win32OutputFile(HANDLE handle) : handle_(handle) {}
    // Silently, as the interface says: a caller that cares closes first.
    ~Win32OutputFile() override { (void)close(); }
    Win32OutputFile(const Win32OutputFile&) = delete;
    Win32OutputFile& operator=(const Win32OutputFile&) = delete;

    bool write(const char* data, std::size_t size) override {
        if (!status_.ok) {
            return false;
        }
        if (handle_ == INVALID_HANDLE_VALUE) {
            status_ = Status::failure("", ErrorKind::other, Detail::alreadyClosed);
            return false;
        }
        while (size > 0) {
            DWORD put = 0;
            DWORD piece = static_cast<DWORD>(std::min(size, kLargestTransfer));
            if (!WriteFile(handle_, data, piece, &put, nullptr)) {
                status_ = lastErrorFailure();
                return false;
            }
            if (put == 0) {
                status_ = Status::failure("", ErrorKind::other, Detail::nothingWritten);
                return false;
            }
            data += put;
            size -= put;
            written_ += put;
        }
        return true;
    }

    Status status() const override { return status_; }

    Status syncToDisk() override {
        if (!status_.ok) {
            return status_;
        }
        if (handle_ == INVALID_HANDLE_VALUE) {
            return Status::failure("", ErrorKind::other, Detail::alreadyClosed);
        }
        flushes_.sync(status_, written_, [this] { return flushHandle(handle_); });
        return status_;
    }

    // The flush goes to the worker, and the program on to its next file.
    void startSyncToDisk() override {
        if (status_.ok && handle_ != INVALID_HANDLE_VALUE) {
            flushes_.start(written_, [handle = handle_] { return flushHandle(handle); });
        }
    }

    Status close() override {
        flushes_.finish(status_);  // never a handle closed under the worker
        if (handle_ != INVALID_HANDLE_VALUE) {
            if (!CloseHandle(handle_) && status_.ok) {
                status_ = lastErrorFailure();
            }
            handle_ = INVALID_HANDLE_VALUE;
        }
        return status_;
    }

  private:
    static Status flushHandle(HANDLE handle) {
        return FlushFileBuffers(handle) ? Status::success() : lastErrorFailure();
    }

    HANDLE handle_;
    Status status_;
    std::uint64_t written_ = 0;
    FileFlushes flushes_;
};

void setFailure(Status* failure, const Status& status) {
    if (failure != nullptr) {
        *failure = status;
    }
}

// Created anew, never opened: a name taken since is refused, and a reparse point that stands
// there is the name itself, never followed.
HANDLE createNew(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

}  // namespace

std::unique_ptr<InputFile> openInputFile(const std::string& path, Status* failure) {
    // Shared for reading and writing, as the C runtime opens files; a folder fails to open.
    HANDLE handle = INVALID_HANDLE_VALUE;
    const std::wstring wide = widen(path);
    const bool opened = retryWhileHeld(wide, [&] {
        handle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        return handle != INVALID_HANDLE_VALUE;
    });
    if (!opened) {
        setFailure(failure, heldFileFailureAt(path));
        return nullptr;
    }
    return std::make_unique<Win32InputFile>(handle);
}

std::unique_ptr<OutputFile> openOutputFile(const std::string& path, Status* failure) {
    const std::wstring wide = widen(path);
    // Mostly nothing stands at the name, and one call makes the file. Each look at a name costs
    // the system a search of the folder, which under Wine reads the whole folder.
    HANDLE handle = createNew(wide);
    if (handle != INVALID_HANDLE_VALUE) {
        return std::make_unique<Win32OutputFile>(handle);
    }
    // Whatever stands at the name goes first, as itself: DeleteFileW and RemoveDirectoryW take a
    // symbolic link or a junction away without touching what it points to, and a hard link is
    // only a name. A read-only file stays: it refuses deletion anyway, but Wine started by the
    // superuser would delete it all the same, so the attribute is looked at first.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0 || (folder && !link)) {
            setFailure(failure,
                       Status::failure(systemErrorText(ERROR_ACCESS_DENIED),
                                       folder && !link ? ErrorKind::folder : ErrorKind::readOnly));
            return nullptr;
        }
        const bool deleted = retryWhileHeld(wide, [&] {
            const BOOL gone = folder ? RemoveDirectoryW(wide.c_str()) : DeleteFileW(wide.c_str());
            return gone != 0 || GetLastError() == ERROR_FILE_NOT_FOUND;
        });
        if (!deleted) {
            setFailure(failure, heldFileFailureAt(path));
            return nullptr;
        }
    }
    const bool opened = retryWhileHeld(wide, [&] {
        handle = createNew(wide);
        return handle != INVALID_HANDLE_VALUE;
    });
    if (!opened) {
        setFailure(failure, heldFileFailureAt(path));
        return nullptr;
    }
    return std::make_unique<Win32OutputFile>(handle);
}

}  // namespace platform::win32
