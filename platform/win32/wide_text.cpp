/*
 * Converts between UTF-8, UTF-16 and code pages by calling the system twice: once to measure, once
 * to fill a string of exactly that size.
 */
#include "win32/wide_text.h"

#include <windows.h>

namespace platform::win32 {

std::wstring widen(std::string_view utf8) {
    // The system call treats a size of 0 as an error, so empty text is answered here.
    if (utf8.empty()) {
        return {};
    }
    // The explicit size means the view needs no terminating null, and none is counted in the
    // result.
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string toCodePage(std::wstring_view wide, unsigned codePage) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

std::string toUtf8(std::wstring_view wide) {
    return toCodePage(wide, CP_UTF8);
}

bool isPlainAscii(std::string_view text) {
    for (char c : text) {
        // Where char is signed, a byte such as 0xD0 is negative and would pass as ASCII without
        // the cast.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace platform::win32
