#include "win32/held_file_wait.h"

#include <algorithm>

#include "win32/system_error_text.h"

namespace platform::win32 {
namespace {

constexpr DWORD kFirstPauseMilliseconds = 25;
constexpr DWORD kLongestPauseMilliseconds = 1000;

bool isHeldByAnotherProgram(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

}  // namespace

bool mayPassByItself(DWORD error, const std::wstring& path) {
    if (isHeldByAnotherProgram(error)) {
        return true;
    }
    if (error != ERROR_ACCESS_DENIED) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // A file on its way out answers even this with "access denied"; a name that is not there
        // at all (a folder that refuses a new file) will not change.
        const DWORD why = GetLastError();
        return why == ERROR_ACCESS_DENIED || why == ERROR_SHARING_VIOLATION;
    }
    return (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

HeldFileWait::HeldFileWait() : start_(GetTickCount64()), nextPause_(kFirstPauseMilliseconds) {}

bool HeldFileWait::pauseBeforeNextTry(DWORD error) {
    const DWORD bound =
        error == ERROR_ACCESS_DENIED ? kAccessDeniedWaitMilliseconds : kHeldFileWaitMilliseconds;
    const ULONGLONG waited = GetTickCount64() - start_;
    if (waited >= bound) {
        return false;
    }
    // The last pause ends at the bound, so that one last try is made there.
    const DWORD left = static_cast<DWORD>(bound - waited);
    Sleep(std::min(nextPause_, left));
    nextPause_ = std::min(nextPause_ * 2, kLongestPauseMilliseconds);
    return true;
}

Status heldFileFailureAt(const std::string& path) {
    const DWORD error = GetLastError();
    Status failure = failureAt(error, path);
    if (isHeldByAnotherProgram(error)) {
        failure.heldSeconds = kHeldFileWaitMilliseconds / 1000;
    }
    return failure;
}

}  // namespace platform::win32
