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
    // A link at the name is opened as itself, and so deleted on close as itself: nothing is
    // made where it points.
    HANDLE handle = CreateFileW(
        widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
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

LockLook lookAtFileLock(const std::string& path) {
    LockLook look;
    // The holder shares nothing: any open of the file fails while it is held. Ours shares all,
    // so that it stands in nobody's way for longer than this moment.
    const std::wstring wide = widen(path);
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return look;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION) {
        look.heldElsewhere = true;
        return look;
    }
    // Nothing there, or a folder, which no run holds as its lock.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    const bool folder =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && !folder) {
        look.status = failureAt(error, path);
    }
    return look;
}

}  // namespace platform::win32
