#include "win32/win32_console.h"

#include <windows.h>

#include <algorithm>

#include "win32/own_executable.h"
#include "win32/wide_text.h"

namespace platform::win32 {
namespace {

bool hasStandardHandle(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// The bytes in one system call (a few for a long text): the C runtime would hand an unbuffered
// stream to the system a byte at a time, one call each.
void writeBytes(HANDLE handle, std::string_view bytes) {
    constexpr std::size_t kPiece = 16 * 1024;  // what every console takes in one call
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(std::min(bytes.size(), kPiece));
        if (!WriteFile(handle, bytes.data(), piece, &written, nullptr) || written == 0) {
            return;  // a closed console or pipe: nobody is left to read it
        }
        bytes.remove_prefix(written);
    }
}

// Nothing to write to in a windowed program started without standard streams.
void writeAtOnce(DWORD which, std::string_view text) {
    if (!hasStandardHandle(which)) {
        return;
    }
    HANDLE handle = GetStdHandle(which);
    if (isPlainAscii(text)) {
        writeBytes(handle, text);
        return;
    }
    // Letters beyond ASCII (a system text in German, a folder's name): a console is given them
    // as wide text, which it shows whatever its code page; a file or a pipe gets the bytes of the
    // ANSI code page, as the C runtime of a Windows program would write them.
    const std::wstring wide = widen(text);
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    writeBytes(handle, toCodePage(wide, CP_ACP));
}

UINT iconFor(MessageKind kind) {
    switch (kind) {
        case MessageKind::error:
            return MB_ICONERROR;
        case MessageKind::warning:
            return MB_ICONWARNING;
        case MessageKind::information:
            break;
    }
    return MB_ICONINFORMATION;
}

}  // namespace

void Win32Console::write(std::string_view text) {
    writeAtOnce(STD_OUTPUT_HANDLE, text);
}

void Win32Console::writeError(std::string_view text) {
    writeAtOnce(STD_ERROR_HANDLE, text);
}

bool Win32Console::readLine(std::string& line) {
    // Byte by byte from the handle itself: no runtime buffer takes input that a command run
    // after this (such as "pause") should get.
    line.clear();
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool readAnything = false;
    for (;;) {
        char byte = 0;
        DWORD got = 0;
        if (!ReadFile(input, &byte, 1, &got, nullptr) || got == 0) {
            return readAnything;
        }
        readAnything = true;
        if (byte == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return true;
        }
        line.push_back(byte);
    }
}

void Win32Console::showMessage(const std::string& text, MessageKind kind) {
    // The program's own name as the caption, as a message of the program itself would carry.
    const std::string caption = ownProgramNameOf(ownExecutablePath());
    MessageBoxW(nullptr, widen(text).c_str(), widen(caption).c_str(),
                MB_OK | MB_SETFOREGROUND | iconFor(kind));
}

void Win32Console::setTitle(const std::string& title) {
    // Best effort: a program without a console (the uninstaller) has no title to set.
    (void)SetConsoleTitleW(widen(title).c_str());
}

}  // namespace platform::win32
