/*
 * Uses an open file as a lock between programs: whoever has the handle holds the lock, and
 * destroying the lock object closes it.
 */
#include "win32/win32_file_lock.h"

#include <windows.h>

#include "win32/system_error_text.h"
#include "win32/wide_text.h"

namespace platform::win32 {
namespace {

class Win32FileLock : public FileLock {
  public:
    explicit Win32FileLock(HANDLE handle) : handle_(handle) {}
    ~Win32FileLock() override { CloseHandle(handle_); }
    Win32FileLock(const Win32FileLock&) = delete;
    Win32FileLock& operator=(const Win32FileLock&) = delete;

  private:
    HANDLE handle_;
};

}  // namespace

LockAttempt takeFileLock(const std::string& path) {
    LockAttempt attempt;
    // Share mode 0 makes a second open fail while this handle lives. The system closes and deletes
    // the file even if the process dies, and OPEN_ALWAYS accepts one already there.
    HANDLE handle =
        CreateFileW(widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_SHARING_VIOLATION) {
            attempt.heldElsewhere = true;
        } else {
            attempt.failure = lastErrorFailureAt(path);
        }
        return attempt;
    }
    attempt.lock = std::make_unique<Win32FileLock>(handle);
    return attempt;
}

}  // namespace platform::win32
