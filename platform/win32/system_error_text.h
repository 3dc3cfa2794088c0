#pragma once

#include <windows.h>

#include <string>

namespace platform::win32 {

// The system's own words for an error code, without the trailing line end FormatMessage adds.
std::string systemErrorText(DWORD code);

// systemErrorText(GetLastError()), to be called right after the failing call.
std::string lastErrorText();

}  // namespace platform::win32
