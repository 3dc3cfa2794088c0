#include "win32/system_error_text.h"

namespace platform::win32 {

std::string systemErrorText(DWORD code) {
    char buffer[512];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, buffer, sizeof buffer, nullptr);
    std::string text(buffer, length);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    if (text.empty()) {
        text = "system error " + std::to_string(code);
    }
    return text;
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
    return Status::failure(systemErrorText(code), kindForError(code));
}

Status lastErrorFailureAt(const std::string& path) {
    const DWORD code = GetLastError();
    Status failure = Status::failure(systemErrorText(code), kindForError(code));
    if (code == ERROR_ACCESS_DENIED) {
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            failure.kind = ErrorKind::readOnly;
        }
    }
    return failure;
}

}  // namespace platform::win32
