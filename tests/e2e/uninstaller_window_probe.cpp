// Test helper for the Windows build: looks at the windows of a running Pellox-UnInstall.exe
// from outside, as a player would see them.
//
//   uninstaller_window_probe dialog <seconds>
//       Waits for the uninstaller's message box (class "#32770"), prints "text=" and its
//       message, and "visible=" and the number of the uninstaller's other windows that are
//       visible, then presses OK. Exit code 0, or 2 when no box appeared in time.
//   uninstaller_window_probe watch <seconds>
//       Watches for that long and prints "visible=" and the number of distinct visible windows
//       of the uninstaller seen, message boxes not counted.
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

std::set<DWORD> uninstallerProcesses() {
    std::set<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return ids;
    }
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        if (lstrcmpiA(entry.szExeFile, "Pellox-UnInstall.exe") == 0) {
            ids.insert(entry.th32ProcessID);
        }
    }
    CloseHandle(snapshot);
    return ids;
}

std::string classOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

struct Scan {
    std::set<DWORD> processes;
    std::vector<HWND> dialogs;
    std::vector<HWND> otherVisible;
};

BOOL CALLBACK scanWindow(HWND window, LPARAM context) {
    Scan& scan = *reinterpret_cast<Scan*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (scan.processes.count(process) == 0) {
        return TRUE;
    }
    if (classOf(window) == "#32770") {
        scan.dialogs.push_back(window);
    } else if (IsWindowVisible(window)) {
        scan.otherVisible.push_back(window);
    }
    return TRUE;
}

Scan scanNow() {
    Scan scan;
    scan.processes = uninstallerProcesses();
    if (!scan.processes.empty()) {
        EnumWindows(scanWindow, reinterpret_cast<LPARAM>(&scan));
    }
    return scan;
}

int pressOkOnDialog(int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        const Scan scan = scanNow();
        for (HWND dialog : scan.dialogs) {
            if (!IsWindowVisible(dialog)) {
                continue;
            }
            char text[1024] = {};
            GetDlgItemTextA(dialog, 0xFFFF, text, sizeof text);
            std::printf("text=%s\nvisible=%u\n", text,
                        static_cast<unsigned>(scan.otherVisible.size()));
            std::fflush(stdout);
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::printf("no message box\n");
    return 2;
}

int watch(int seconds) {
    std::set<HWND> seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        for (HWND window : scanNow().otherVisible) {
            seen.insert(window);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::printf("visible=%u\n", static_cast<unsigned>(seen.size()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: uninstaller_window_probe dialog|watch <seconds>\n");
        return 1;
    }
    const std::string mode = argv[1];
    const int seconds = std::atoi(argv[2]);
    if (mode == "dialog") {
        return pressOkOnDialog(seconds);
    }
    if (mode == "watch") {
        return watch(seconds);
    }
    std::fprintf(stderr, "unknown mode %s\n", argv[1]);
    return 1;
}
