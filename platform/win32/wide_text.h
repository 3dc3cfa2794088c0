#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

// The layer's strings are UTF-8, so that a folder named in any script reaches the system whole:
// the ANSI code page of a Western system has no letters for "Игры". Every call goes through the
// system's wide (UTF-16) functions.
std::wstring widen(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

// Text in a code page of the system (the ANSI one for files, the console's own for a console),
// with '?' for what it cannot show.
std::string toCodePage(std::wstring_view wide, unsigned codePage);

// True when the text holds nothing beyond 7-bit ASCII, which reads the same in every code page.
bool isPlainAscii(std::string_view text);

}  // namespace platform::win32
