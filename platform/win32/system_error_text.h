#pragma once

#include <windows.h>

#include <string>

#include "platform/status.h"

namespace platform::win32 {

// The system's own words for an error code, in UTF-8, without the trailing line end
// FormatMessage adds; empty when the system has none.
std::string systemErrorText(DWORD code);

// A failure with the system's words for `code`, or, when it has none, the code itself as data.
Status systemFailure(DWORD code, ErrorKind kind);

// systemErrorText(GetLastError()), to be called right after the failing call.
std::string lastErrorText();

// The kind of failure an error code stands for.
ErrorKind kindForError(DWORD code);

// A failure with the system's words and kind for GetLastError(), to be called right after the
// failing call.
Status lastErrorFailure();

// The same for a call on `path`: "access denied" on a file with the read-only attribute is told
// as readOnly, and on a folder as folder, so that the caller can say what to do about it.
Status failureAt(DWORD code, const std::string& path);
Status lastErrorFailureAt(const std::string& path);

}  // namespace platform::win32
