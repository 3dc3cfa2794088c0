#include "testing/child_process.h"

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <iterator>

#include "win32/command_line_quoting.h"
#include "win32/own_executable.h"
#include "win32/system_error_text.h"
#include "win32/wide_text.h"

namespace platform {
namespace {

// Output goes to temporary files rather than pipes: a program the child leaves running (such as
// the uninstaller's batch file) cannot then keep the reader waiting for the end of a pipe.
class TemporaryCapture {
  public:
    TemporaryCapture() {
        wchar_t folder[MAX_PATH + 1];
        wchar_t name[MAX_PATH + 1];
        DWORD length = GetTempPathW(MAX_PATH + 1, folder);
        if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"plx", 0, name) == 0) {
            failure_ = GetLastError();
            return;
        }
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        handle_ = CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inheritable,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                              nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) {
            failure_ = GetLastError();
            DeleteFileW(name);
        }
    }
    ~TemporaryCapture() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    TemporaryCapture(const TemporaryCapture&) = delete;
    TemporaryCapture& operator=(const TemporaryCapture&) = delete;

    bool ready() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE handle() const { return handle_; }
    DWORD failure() const { return failure_; }

    std::string contents() const {
        std::string text;
        if (SetFilePointer(handle_, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
            return text;
        }
        char buffer[65536];
        DWORD got = 0;
        while (ReadFile(handle_, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            text.append(buffer, got);
        }
        return text;
    }

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    DWORD failure_ = ERROR_SUCCESS;
};

class InheritableInput {
  public:
    explicit InheritableInput(const std::string& path) {
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        handle_ = CreateFileW(win32::widen(path.empty() ? "NUL" : path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        failure_ = handle_ == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    }
    ~InheritableInput() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    InheritableInput(const InheritableInput&) = delete;
    InheritableInput& operator=(const InheritableInput&) = delete;

    bool ready() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE handle() const { return handle_; }
    DWORD failure() const { return failure_; }

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    DWORD failure_ = ERROR_SUCCESS;
};

std::size_t peakWorkingSet(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) {
        return 0;
    }
    return counters.PeakWorkingSetSize;
}

// Failures that will be the same on the next try: the program or the folder is missing or not
// usable. Anything else (the system short of memory or resources on a busy machine, or, under
// Wine, a new process that ended while it was still starting, whose exit status then comes back
// as the error) may well pass: the start is worth another try.
bool isFinal(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_DIRECTORY:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_EXE_FORMAT:
        case ERROR_EXE_MACHINE_TYPE_MISMATCH:
        case ERROR_ACCESS_DENIED:
            return true;
        default:
            return false;
    }
}

// Why a start failed, in the words tests print: the file, the system's text and its code.
std::string startFailure(const std::string& what, DWORD error) {
    return what + ": cannot be started: " + win32::systemErrorText(error) + " (system error " +
           std::to_string(error) + ")\r\n";
}

}  // namespace

ChildResult runProgramCapturing(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::string& workingFolder, const std::string& inputFile) {
    ChildResult result;
    InheritableInput input(inputFile);
    TemporaryCapture output;
    TemporaryCapture errors;
    if (!input.ready()) {
        result.standardError = startFailure(inputFile + " as standard input", input.failure());
        return result;
    }
    if (!output.ready() || !errors.ready()) {
        result.standardError = startFailure("a temporary file for the output",
                                            output.ready() ? errors.failure() : output.failure());
        return result;
    }

    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.handle();
    startup.hStdOutput = output.handle();
    startup.hStdError = errors.handle();
    PROCESS_INFORMATION process;
    ZeroMemory(&process, sizeof process);

    const std::wstring commandLine = win32::widen(win32::buildCommandLine(program, arguments));
    const std::wstring folder = win32::widen(workingFolder);
    // A start that failed for a reason that may pass is tried again, after a pause that gives a
    // busy machine time.
    constexpr DWORD kPausesBeforeRetries[] = {500, 2000};
    for (std::size_t attempt = 0;; ++attempt) {
        std::wstring mutableLine = commandLine;  // CreateProcessW may write into it
        if (CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                           workingFolder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
            break;
        }
        const DWORD error = GetLastError();
        if (attempt == std::size(kPausesBeforeRetries) || isFinal(error)) {
            result.standardError = startFailure(program, error);
            return result;
        }
        Sleep(kPausesBeforeRetries[attempt]);
    }
    result.started = true;
    CloseHandle(process.hThread);

    // Sampled while the child runs as well: not every system keeps the figures of an ended
    // process.
    while (WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT) {
        result.peakMemoryBytes = std::max(result.peakMemoryBytes, peakWorkingSet(process.hProcess));
    }
    result.peakMemoryBytes = std::max(result.peakMemoryBytes, peakWorkingSet(process.hProcess));
    DWORD exitCode = 0;
    if (GetExitCodeProcess(process.hProcess, &exitCode)) {
        result.exitCode = static_cast<int>(exitCode);
    }
    CloseHandle(process.hProcess);

    result.standardOutput = output.contents();
    result.standardError = errors.contents();
    return result;
}

std::size_t peakMemoryOfThisProcess() {
    return peakWorkingSet(GetCurrentProcess());
}

std::string ownProgramPath() {
    return win32::ownExecutablePath();
}

}  // namespace platform
