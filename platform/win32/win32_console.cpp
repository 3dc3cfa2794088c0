#include "win32/win32_console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "win32/own_executable.h"
#include "win32/wide_text.h"

namespace platform::win32 {
namespace {

bool hasStandardHandle(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A windowed program has no standard streams; the C runtime must then not be asked to change
// their mode.
void switchToBinary(FILE* stream, DWORD which) {
    if (hasStandardHandle(which) && _fileno(stream) >= 0) {
        _setmode(_fileno(stream), _O_BINARY);
    }
}

// Nothing to write to in a windowed program started without standard streams.
void writeAtOnce(FILE* stream, DWORD which, std::string_view text) {
    if (!hasStandardHandle(which)) {
        return;
    }
    if (isPlainAscii(text)) {
        std::fwrite(text.data(), 1, text.size(), stream);
        std::fflush(stream);
        return;
    }
    // Letters beyond ASCII (a system text in German, a folder's name): a console is given them
    // as wide text, which it shows whatever its code page; a file or a pipe gets the bytes of the
    // ANSI code page, as the C runtime of a Windows program would write them.
    const std::wstring wide = widen(text);
    HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    const std::string ansi = toCodePage(wide, CP_ACP);
    std::fwrite(ansi.data(), 1, ansi.size(), stream);
    std::fflush(stream);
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

Win32Console::Win32Console() {
    switchToBinary(stdout, STD_OUTPUT_HANDLE);
    switchToBinary(stderr, STD_ERROR_HANDLE);
}

void Win32Console::write(std::string_view text) {
    writeAtOnce(stdout, STD_OUTPUT_HANDLE, text);
}

void Win32Console::writeError(std::string_view text) {
    writeAtOnce(stderr, STD_ERROR_HANDLE, text);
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
