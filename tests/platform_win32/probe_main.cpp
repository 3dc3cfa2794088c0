// A child for the Win32 layer's tests: each mode shows one thing the layer must get right.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "win32/system_error_text.h"
#include "win32/wide_text.h"

namespace {

// Writes `text` through the layer into a console of this program's own, reads back what the
// console shows, and reports both, in UTF-8, to the standard output it was started with:
// "wrote=" and "read=" lines.
int writeToAConsoleAndReadBack(platform::Platform& os, const std::string& text) {
    HANDLE report = GetStdHandle(STD_OUTPUT_HANDLE);
    FreeConsole();
    if (!AllocConsole()) {
        return 3;
    }
    HANDLE screen =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO before{};
    if (screen == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(screen, &before)) {
        return 3;
    }
    SetStdHandle(STD_OUTPUT_HANDLE, screen);
    os.console.write(text);
    const std::wstring expected = platform::win32::widen(text);
    std::wstring shown(expected.size(), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, shown.data(), static_cast<DWORD>(shown.size()),
                                before.dwCursorPosition, &read);
    shown.resize(read);
    const std::string lines =
        "wrote=" + text + "\r\nread=" + platform::win32::toUtf8(shown) + "\r\n";
    DWORD written = 0;
    WriteFile(report, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    platform::Platform& os = platform::realPlatform();
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "args") {
        for (int i = 2; i < argc; ++i) {
            os.console.write("<" + std::string(argv[i]) + ">");
        }
        return 0;
    }
    if (mode == "exit") {
        return std::atoi(argv[2]);
    }
    if (mode == "closed-console") {
        // What Windows makes of a process whose console window was closed.
        ExitProcess(0xC000013A);
    }
    if (mode == "console") {
        os.console.writeLine("one");
        os.console.write("two\n");
        os.console.writeError("bad\r\n");
        return 0;
    }
    if (mode == "lines") {
        std::string line;
        while (os.console.readLine(line)) {
            os.console.write("[" + line + "]");
        }
        return 0;
    }
    if (mode == "folder") {
        os.console.write(os.processes.ownExecutableFolder());
        return 0;
    }
    if (mode == "command") {
        // Output written before the command must show before the command's own.
        os.console.write("before ");
        int code = os.processes.runCommand(argv[2]);
        os.console.write(" after " + std::to_string(code));
        return 0;
    }
    if (mode == "new-console") {
        const platform::ConsoleProgramEnd end =
            os.processes.runInNewConsoleAndWait(argv[2], argv[3]);
        os.console.write(end.start.ok ? "started, exit code " + std::to_string(end.exitCode)
                                      : "failed: " + end.start.why);
        return 0;
    }
    if (mode == "touch-later") {
        // Slow enough that a parent which did not wait would miss the file.
        Sleep(700);
    }
    if (mode == "touch" || mode == "touch-later") {
        auto file = os.files.openForWriting(argv[2], nullptr);
        return file != nullptr && file->close().ok ? 0 : 1;
    }
    if (mode == "memory") {
        // Filled, so every page of it is really in memory.
        std::string block(std::strtoul(argv[2], nullptr, 10) << 20, 'x');
        return block.find('y') == std::string::npos ? 0 : 1;
    }
    if (mode == "error-text") {
        // The system's words for an error code through the layer, to standard error: in a file
        // they come in the ANSI code page.
        os.console.writeError(platform::win32::systemErrorText(std::strtoul(argv[2], nullptr, 10)));
        return 0;
    }
    if (mode == "console-text") {
        return writeToAConsoleAndReadBack(
            os, platform::win32::systemErrorText(std::strtoul(argv[2], nullptr, 10)));
    }
    if (mode == "hold-lock") {
        // Holds the lock until it is killed.
        const platform::LockAttempt held = os.files.lockExclusively(argv[2]);
        if (held.lock == nullptr) {
            return 1;
        }
        Sleep(INFINITE);
    }
    os.console.writeError("unknown mode\r\n");
    return 2;
}
