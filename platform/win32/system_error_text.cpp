#include "win32/system_error_text.h"

#include "win32/wide_text.h"

namespace platform::win32 {

std::string systemErrorText(DWORD code) {
    // Wide, so that the text is whole in any language: in the ANSI code page a German system's
    // "Datenträger" would reach the console (which uses another code page) garbled.
    wchar_t buffer[512];
    DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                       buffer, sizeof buffer / sizeof buffer[0], nullptr);
    std::wstring text(buffer, length);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    return toUtf8(text);
}

Status systemFailure(DWORD code, ErrorKind kind) {
    Status failure = Status::failure(systemErrorText(code), kind);
    if (failure.why.empty()) {
        // The layer above says the number in the player's words.
        failure.detail = Detail::unnamedSystemError;
        failure.systemCode = code;
    }
    return failure;
}

std::string lastErrorText() {
    return systemErrorText(GetLastError());
}

ErrorKind kindForError(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ErrorKind::notFound;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
            return ErrorKind::alreadyExists;
        case ERROR_DIR_NOT_EMPTY:
            return ErrorKind::notEmpty;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return ErrorKind::inUse;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ErrorKind::diskFull;
        case ERROR_ACCESS_DENIED:
            return ErrorKind::accessDenied;
        default:
            return ErrorKind::other;
    }
}

Status lastErrorFailure() {
    const DWORD code = GetLastError();
    return systemFailure(code, kindForError(code));
}

Status failureAt(DWORD code, const std::string& path) {
    Status failure = systemFailure(code, kindForError(code));
    if (code == ERROR_ACCESS_DENIED) {
        // Windows says no more than "access denied" for both.
        const DWORD attributes = GetFileAttributesW(widen(path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            failure.kind = ErrorKind::folder;
        } else if (attributes != INVALID_FILE_ATTRIBUTES &&
                   (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            failure.kind = ErrorKind::readOnly;
        }
    }
    return failure;
}

Status lastErrorFailureAt(const std::string& path) {
    return failureAt(GetLastError(), path);
}

}  // namespace platform::win32
