#include <string>

#include "win32/win32_processes.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "win32/own_executable.h"
#include "win32/system_error_text.h"
#include "win32/wide_text.h"

namespace platform::win32 {

int Win32Processes::runCommand(const std::string& commandLine) {
    // Whatever this program has written must show before the command's own output.
    std::fflush(stdout);
    std::fflush(stderr);
    return _wsystem(widen(commandLine).c_str());
}

ConsoleProgramEnd Win32Processes::runInNewConsoleAndWait(const std::string& commandLine,
                                                         const std::string& workingFolder) {
    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process;
    ZeroMemory(&process, sizeof process);

    // CreateProcessW may write into the command line it is given.
    std::wstring mutableLine = widen(commandLine);
    const std::wstring wideFolder = widen(workingFolder);
    const wchar_t* folder = workingFolder.empty() ? nullptr : wideFolder.c_str();
    if (!CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, nullptr, folder, &startup,
                        &process)) {
        return {lastErrorFailure(), 0};
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    if (!GetExitCodeProcess(process.hProcess, &exitCode)) {
        // Unknown: a code no program ends with by itself, so nobody takes it for success.
        exitCode = 0xFFFFFFFF;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {Status::success(), static_cast<std::uint32_t>(exitCode)};
}

Status Win32Processes::startBatchFileDetached(const std::string& batchFile, void* ownerWindow) {
    // The Ex form says why it failed through GetLastError; the shell shows no box of its own,
    // as the caller tells the player.
    const std::wstring file = widen(batchFile);
    SHELLEXECUTEINFOW start{};
    start.cbSize = sizeof start;
    start.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    start.hwnd = static_cast<HWND>(ownerWindow);
    start.lpVerb = L"open";
    start.lpFile = file.c_str();
    start.lpParameters = L"";
    start.lpDirectory = L"";
    start.nShow = SW_HIDE;
    if (!ShellExecuteExW(&start)) {
        return lastErrorFailure();
    }
    return Status::success();
}

std::string Win32Processes::ownExecutableFolder() {
    return ownExecutableFolderOf(ownExecutablePath());
}

}  // namespace platform::win32
