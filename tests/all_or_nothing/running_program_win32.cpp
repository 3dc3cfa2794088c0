#include <windows.h>

#include "running_program.h"
#include "tests/support/file_contents.h"
#include "win32/command_line_quoting.h"

namespace allornothing {

struct RunningProgram::Process {
    HANDLE handle = nullptr;
    // The program and every process it starts. Killed alone, the program would leave its
    // interpreter's current start running; under Wine such a start never ends, and it holds
    // CTest's output open, so CTest waits for ever.
    HANDLE job = nullptr;
    HANDLE inputWriteEnd = nullptr;
    int exitStatus = -1;
};

namespace {

HANDLE inheritableFile(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Windows has no documented call that holds a whole process still; the native one that the
// system's own tools use is looked up at run time.
using ProcessCall = LONG(NTAPI*)(HANDLE);
void callOnProcess(const char* name, HANDLE process) {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    const FARPROC found = ntdll == nullptr ? nullptr : GetProcAddress(ntdll, name);
    if (found != nullptr) {
        // Through the generic function pointer type, which any function pointer may become.
        reinterpret_cast<ProcessCall>(reinterpret_cast<void (*)()>(found))(process);
    }
}

// A job whose processes all end when its last handle closes, with the test at the latest.
HANDLE jobEndingWithItsHandle() {
    HANDLE job = CreateJobObjectA(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits;
    ZeroMemory(&limits, sizeof limits);
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job != nullptr &&
        !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        CloseHandle(job);
        return nullptr;
    }
    return job;
}

void closeIfOpen(HANDLE& handle) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
    }
    handle = nullptr;
}

}  // namespace

RunningProgram::RunningProgram(const std::string& program,
                               const std::vector<std::string>& arguments, const std::string& folder,
                               const std::string& scratch, bool keepInputOpen)
    : process_(std::make_unique<Process>()), scratch_(scratch) {
    HANDLE input = nullptr;
    if (keepInputOpen) {
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        if (!CreatePipe(&input, &process_->inputWriteEnd, &inheritable, 0)) {
            return;
        }
        // Our end must not be inherited, or the child would hold its own input open.
        SetHandleInformation(process_->inputWriteEnd, HANDLE_FLAG_INHERIT, 0);
    } else {
        input = inheritableFile("NUL", GENERIC_READ, OPEN_EXISTING);
    }
    HANDLE output = inheritableFile(scratch + ".out", GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE error = inheritableFile(scratch + ".err", GENERIC_WRITE, CREATE_ALWAYS);

    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = error;
    PROCESS_INFORMATION started;
    ZeroMemory(&started, sizeof started);
    std::string commandLine = platform::win32::buildCommandLine(program, arguments);
    std::vector<char> mutableLine(commandLine.begin(), commandLine.end());
    mutableLine.push_back('\0');
    if (input != INVALID_HANDLE_VALUE && output != INVALID_HANDLE_VALUE &&
        error != INVALID_HANDLE_VALUE &&
        CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                       nullptr, folder.c_str(), &startup, &started)) {
        // In the job before it runs, so that whatever it starts is in the job as well.
        process_->job = jobEndingWithItsHandle();
        if (process_->job != nullptr &&
            !AssignProcessToJobObject(process_->job, started.hProcess)) {
            closeIfOpen(process_->job);
        }
        ResumeThread(started.hThread);
        CloseHandle(started.hThread);
        process_->handle = started.hProcess;
    }
    closeIfOpen(input);
    closeIfOpen(output);
    closeIfOpen(error);
}

RunningProgram::~RunningProgram() {
    kill();
    closeInput();
    wait();
    closeIfOpen(process_->handle);
    closeIfOpen(process_->job);
}

bool RunningProgram::started() const {
    return process_->handle != nullptr;
}

bool RunningProgram::running() {
    return started() && WaitForSingleObject(process_->handle, 0) == WAIT_TIMEOUT;
}

void RunningProgram::kill() {
    if (!running()) {
        return;
    }
    if (process_->job == nullptr || !TerminateJobObject(process_->job, 137)) {
        TerminateProcess(process_->handle, 137);
    }
}

void RunningProgram::suspend() {
    if (running()) {
        callOnProcess("NtSuspendProcess", process_->handle);
    }
}

void RunningProgram::resume() {
    if (running()) {
        callOnProcess("NtResumeProcess", process_->handle);
    }
}

void RunningProgram::closeInput() {
    closeIfOpen(process_->inputWriteEnd);
}

int RunningProgram::wait() {
    if (!started()) {
        return -1;
    }
    WaitForSingleObject(process_->handle, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(process_->handle, &code)) {
        process_->exitStatus = static_cast<int>(code);
    }
    return process_->exitStatus;
}

std::string RunningProgram::output() const {
    return testsupport::readFile(scratch_ + ".out");
}

std::string RunningProgram::errors() const {
    return testsupport::readFile(scratch_ + ".err");
}

}  // namespace allornothing
