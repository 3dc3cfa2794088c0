#include "testing/child_process.h"

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>

#include "win32/command_line_quoting.h"

namespace platform {
namespace {

// Output goes to temporary files rather than pipes: a program the child leaves running (such as
// the uninstaller's batch file) cannot then keep the reader waiting for the end of a pipe.
class TemporaryCapture {
  public:
    TemporaryCapture() {
        char folder[MAX_PATH + 1];
        char name[MAX_PATH + 1];
        DWORD length = GetTempPathA(sizeof folder, folder);
        if (length == 0 || length > sizeof folder ||
            GetTempFileNameA(folder, "plx", 0, name) == 0) {
            return;
        }
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        handle_ = CreateFileA(name, GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inheritable,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                              nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) {
            DeleteFileA(name);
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
};

class InheritableInput {
  public:
    explicit InheritableInput(const std::string& path) {
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        handle_ = CreateFileA(path.empty() ? "NUL" : path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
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

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

std::size_t peakWorkingSet(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) {
        return 0;
    }
    return counters.PeakWorkingSetSize;
}

}  // namespace

ChildResult runProgramCapturing(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::string& workingFolder, const std::string& inputFile) {
    ChildResult result;
    InheritableInput input(inputFile);
    TemporaryCapture output;
    TemporaryCapture errors;
    if (!input.ready() || !output.ready() || !errors.ready()) {
        return result;
    }

    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.handle();
    startup.hStdOutput = output.handle();
    startup.hStdError = errors.handle();
    PROCESS_INFORMATION process;
    ZeroMemory(&process, sizeof process);

    std::string commandLine = win32::buildCommandLine(program, arguments);
    std::vector<char> mutableLine(commandLine.begin(), commandLine.end());
    mutableLine.push_back('\0');
    if (!CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup,
                        &process)) {
        return result;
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

}  // namespace platform
