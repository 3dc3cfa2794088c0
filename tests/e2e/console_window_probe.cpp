// Read-back helper for the Windows build: looks at the console window of a running program from
// outside, as the player sees it, and closes it as the player's close button does.
//
//   console_window_probe watch <program.exe> <quiet milliseconds> <seconds>
//       Waits for the program to start, then reads its console's screen until the program waits
//       for a key (the screen has not changed for the quiet time, its cursor stands in a line of
//       words, not of progress dots, and a command interpreter it started runs: its "pause") or
//       has ended. Prints
//       "changed_at=" and the system time of the screen's last change in seconds since 1970,
//       "running=" 1 or 0, then the screen's rows as they stand, in UTF-8. Exit code 0, 2 when the
//       program never started or no console could be read, 3 when it was still changing at the
//       end.
//   console_window_probe close <program.exe> <seconds>
//       Waits for the program to start, then gives its console window what a click on its close
//       button gives it (WM_SYSCOMMAND SC_CLOSE). Exit code 0, 2 when it never started or had no
//       console window.
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

DWORD processNamed(const char* exeName) {
    DWORD found = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return 0;
    }
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more && found == 0;
         more = Process32Next(snapshot, &entry)) {
        if (lstrcmpiA(entry.szExeFile, exeName) == 0) {
            found = entry.th32ProcessID;
        }
    }
    CloseHandle(snapshot);
    return found;
}

// Whether the process has a command interpreter of its own running. Its other commands (move,
// del) end at once; one that stays while the screen is still is its "pause".
bool runsCommandInterpreter(DWORD process) {
    bool found = false;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return false;
    }
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more && !found;
         more = Process32Next(snapshot, &entry)) {
        found = entry.th32ParentProcessID == process && lstrcmpiA(entry.szExeFile, "cmd.exe") == 0;
    }
    CloseHandle(snapshot);
    return found;
}

DWORD waitForProcess(const char* exeName, Clock::time_point deadline) {
    for (;;) {
        if (const DWORD process = processNamed(exeName)) {
            return process;
        }
        if (Clock::now() > deadline) {
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

double secondsSince1970() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const unsigned long long ticks =
        (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    // FILETIME counts 100 ns from 1601; the Unix epoch is 11644473600 s later.
    return static_cast<double>(ticks) / 1e7 - 11644473600.0;
}

std::string utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

// The rows of the console the process runs in, from the top to the cursor's row, each without
// its trailing blanks; false when its console cannot be read (it has ended, say).
bool readScreen(DWORD process, std::vector<std::string>& rows) {
    FreeConsole();
    if (!AttachConsole(process)) {
        return false;
    }
    bool read = false;
    HANDLE screen =
        CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (screen != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(screen, &info)) {
        rows.clear();
        const DWORD width = static_cast<DWORD>(info.dwSize.X);
        std::wstring row(width, L' ');
        read = true;
        for (SHORT y = 0; y <= info.dwCursorPosition.Y && read; ++y) {
            DWORD got = 0;
            read = ReadConsoleOutputCharacterW(screen, row.data(), width, COORD{0, y}, &got) != 0;
            std::wstring shown = row.substr(0, got);
            shown.erase(shown.find_last_not_of(L' ') + 1);
            rows.push_back(utf8(shown));
        }
    }
    if (screen != INVALID_HANDLE_VALUE) {
        CloseHandle(screen);
    }
    FreeConsole();
    return read;
}

// The cursor's row, the last one read, holds words: a prompt, not the dots of a step at work.
bool cursorRowHasWords(const std::vector<std::string>& rows) {
    if (rows.empty()) {
        return false;
    }
    for (const char letter : rows.back()) {
        if (IsCharAlphaA(letter)) {
            return true;
        }
    }
    return false;
}

int watch(const char* exeName, int quietMilliseconds, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    const DWORD process = waitForProcess(exeName, deadline);
    if (process == 0) {
        std::printf("never started: %s\n", exeName);
        return 2;
    }
    HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
    std::vector<std::string> shown;
    std::vector<std::string> now;
    bool everRead = false;
    double changedAt = secondsSince1970();
    auto lastChange = Clock::now();
    bool running = true;
    while (Clock::now() < deadline) {
        running = handle == nullptr || WaitForSingleObject(handle, 0) != WAIT_OBJECT_0;
        if (!running || !readScreen(process, now)) {
            break;
        }
        if (!everRead || now != shown) {
            shown = now;
            everRead = true;
            changedAt = secondsSince1970();
            lastChange = Clock::now();
        } else if (Clock::now() - lastChange > std::chrono::milliseconds(quietMilliseconds) &&
                   cursorRowHasWords(shown) && runsCommandInterpreter(process)) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!everRead) {
        std::printf("no console could be read: %s\n", exeName);
        return 2;
    }
    std::printf("changed_at=%.3f\nrunning=%d\n", changedAt, running ? 1 : 0);
    for (const std::string& row : shown) {
        std::printf("%s\n", row.c_str());
    }
    return Clock::now() < deadline ? 0 : 3;
}

int close(const char* exeName, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    const DWORD process = waitForProcess(exeName, deadline);
    if (process == 0) {
        std::printf("never started: %s\n", exeName);
        return 2;
    }
    // A program just started may not have its console, or its window, yet.
    HWND window = nullptr;
    while (window == nullptr && Clock::now() < deadline) {
        FreeConsole();
        window = AttachConsole(process) ? GetConsoleWindow() : nullptr;
        FreeConsole();
        if (window == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (window == nullptr) {
        std::printf("no console window: %s\n", exeName);
        return 2;
    }
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    std::printf("closed the console window of %s\n", exeName);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "watch" && argc == 5) {
        return watch(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    }
    if (mode == "close" && argc == 4) {
        return close(argv[2], std::atoi(argv[3]));
    }
    std::fprintf(stderr,
                 "usage: console_window_probe watch <program.exe> <quiet ms> <seconds>\n"
                 "       console_window_probe close <program.exe> <seconds>\n");
    return 1;
}
