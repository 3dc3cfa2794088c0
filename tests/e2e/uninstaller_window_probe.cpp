// Test helper for the Windows build: looks at the windows of a running Pellox-UnInstall.exe
// from outside, as a player would see them.
//
//   uninstaller_window_probe dialog <seconds>
//       Waits for the uninstaller's message box (class "#32770"), prints "text=" and its
//       message, and "visible=" and the number of the uninstaller's other windows that are
//       visible, then presses OK. Exit code 0, or 2 when no box appeared in time.
//   uninstaller_window_probe watch <seconds>
//       Waits for the uninstaller to start and watches it until it has ended, then prints
//       "visible=" and the number of distinct visible windows of it seen, message boxes not
//       counted. Exit code 0, 2 when it never started, 3 when it outlived the limit.
//   uninstaller_window_probe presskeys <seconds>
//       Plays the player at the installer's console window, which the uninstaller opens for
//       it: waits for the installer (pellox_06.exe) to start, then keeps pressing Enter in its
//       console until it has ended. Exit code 0 when it ended, 2 when it never started, 3 when
//       it was still running at the end.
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

std::set<DWORD> processesNamed(const char* exeName) {
    std::set<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return ids;
    }
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        if (lstrcmpiA(entry.szExeFile, exeName) == 0) {
            ids.insert(entry.th32ProcessID);
        }
    }
    CloseHandle(snapshot);
    return ids;
}

std::set<DWORD> uninstallerProcesses() {
    return processesNamed("Pellox-UnInstall.exe");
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (uninstallerProcesses().empty()) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::printf("uninstaller never started\n");
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A starting process may briefly drop out of the list: it counts as ended only once it has
    // been gone for two seconds.
    std::set<HWND> seen;
    auto lastSeen = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - lastSeen < std::chrono::seconds(2)) {
        const Scan scan = scanNow();
        if (!scan.processes.empty()) {
            lastSeen = std::chrono::steady_clock::now();
        }
        if (lastSeen > deadline) {
            std::printf("uninstaller still running\n");
            return 3;
        }
        seen.insert(scan.otherVisible.begin(), scan.otherVisible.end());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::printf("visible=%u\n", static_cast<unsigned>(seen.size()));
    return 0;
}

// One Enter, down and up, into the input of the console the process runs in.
bool pressEnterInConsoleOf(DWORD process) {
    FreeConsole();
    if (!AttachConsole(process)) {
        return false;
    }
    HANDLE input =
        CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    bool pressed = false;
    if (input != INVALID_HANDLE_VALUE) {
        INPUT_RECORD keys[2] = {};
        for (int index = 0; index < 2; ++index) {
            keys[index].EventType = KEY_EVENT;
            keys[index].Event.KeyEvent.bKeyDown = index == 0;
            keys[index].Event.KeyEvent.wRepeatCount = 1;
            keys[index].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
            keys[index].Event.KeyEvent.uChar.AsciiChar = '\r';
        }
        DWORD written = 0;
        pressed = WriteConsoleInputA(input, keys, 2, &written) && written == 2;
        CloseHandle(input);
    }
    FreeConsole();
    return pressed;
}

int pressKeysForInstaller(int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::set<DWORD> installer;
    while (installer.empty()) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::printf("installer never started\n");
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        installer = processesNamed("pellox_06.exe");
    }
    const DWORD process = *installer.begin();
    HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
    int presses = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (handle != nullptr && WaitForSingleObject(handle, 500) == WAIT_OBJECT_0) {
            CloseHandle(handle);
            std::printf("installer ended after %d key presses\n", presses);
            return 0;
        }
        if (handle == nullptr && processesNamed("pellox_06.exe").count(process) == 0) {
            std::printf("installer ended after %d key presses\n", presses);
            return 0;
        }
        presses += pressEnterInConsoleOf(process) ? 1 : 0;
    }
    std::printf("installer still running after %d key presses\n", presses);
    return 3;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: uninstaller_window_probe dialog|watch|presskeys <seconds>\n");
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
    if (mode == "presskeys") {
        return pressKeysForInstaller(seconds);
    }
    std::fprintf(stderr, "unknown mode %s\n", argv[1]);
    return 1;
}
