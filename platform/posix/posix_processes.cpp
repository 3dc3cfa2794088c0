#include "posix/posix_processes.h"

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "posix/errno_status.h"
#include "posix/native_path.h"
#include "posix/posix_console.h"
#include "posix/posix_file_system.h"
#include "posix/shell/batch_script.h"
#include "posix/shell/command_interpreter.h"
#include "posix/shell/command_words.h"
#include "posix/spawn.h"

namespace platform::posix {

namespace {

// Runs in the detached grandchild: the batch file with fresh objects of its own, then the end
// of the process without running this program's exit handlers a second time.
[[noreturn]] void runBatchAndExit(const std::string& batchFile) {
    const int nothing = ::open("/dev/null", O_RDWR);
    if (nothing >= 0) {
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(nothing, STDOUT_FILENO);
        ::dup2(nothing, STDERR_FILENO);
        if (nothing > STDERR_FILENO) {
            ::close(nothing);
        }
    }
    PosixFileSystem files;
    PosixConsole console;
    PosixShellHost host;
    CommandInterpreter interpreter(files, console, host);
    BatchScript script(interpreter, files, console);
    const int exitCode = script.runFile(batchFile);
    ::_exit(exitCode);
}

}  // namespace

void splitProgramLine(const std::string& commandLine, std::string& program,
                      std::vector<std::string>& arguments) {
    std::string_view rest = trimBlanks(commandLine);
    program.clear();
    arguments.clear();
    if (!rest.empty() && rest.front() == '"') {
        const std::size_t close = rest.find('"', 1);
        const std::size_t end = close == std::string_view::npos ? rest.size() : close;
        program = std::string(rest.substr(1, end - 1));
        rest.remove_prefix(close == std::string_view::npos ? rest.size() : close + 1);
    } else {
        std::size_t end = rest.find_first_of(" \t");
        if (end == std::string_view::npos) {
            end = rest.size();
        }
        program = std::string(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    arguments = splitWords(rest);
}

PosixProcesses::PosixProcesses(FileSystem& files, Console& console, ShellHost& host)
    : files_(files), console_(console), host_(host) {}

int PosixProcesses::runCommand(const std::string& commandLine) {
    CommandInterpreter interpreter(files_, console_, host_);
    return interpreter.run(commandLine);
}

ConsoleProgramEnd PosixProcesses::runInNewConsoleAndWait(const std::string& commandLine,
                                                         const std::string& workingFolder) {
    std::string program;
    std::vector<std::string> arguments;
    splitProgramLine(commandLine, program, arguments);
    if (program.empty()) {
        return {Status::failure("no program in the command line"), 0};
    }
    int child = -1;
    const Status started = spawnProgram(program, arguments, workingFolder, {}, &child);
    if (!started) {
        return {Status::failure(program + ": " + started.why, started.kind), 0};
    }
    // -1 (the wait itself failed) becomes a code no program ends with by itself.
    return {Status::success(), static_cast<std::uint32_t>(waitForChild(child, nullptr))};
}

Status PosixProcesses::startBatchFileDetached(const std::string& batchFile, void* /*ownerWindow*/) {
    // Double fork: the batch file's process belongs to no one and outlives this program, which
    // it must, since the batch file waits for this program's file to be deletable.
    const pid_t child = ::fork();
    if (child < 0) {
        return failureFor(errno);
    }
    if (child == 0) {
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            runBatchAndExit(batchFile);
        }
        // The middle process tells by its status whether the batch file's own one was made.
        ::_exit(grandchild < 0 ? errno : 0);
    }
    int status = 0;
    pid_t waited = -1;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // Only the middle process's status tells of a failure: when it cannot be waited for,
    // nothing does, and the start is taken as made.
    if (waited == child && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        return failureFor(WEXITSTATUS(status));
    }
    return Status::success();
}

std::string ownExecutablePath() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::string PosixProcesses::ownExecutableFolder() {
    const std::string executable = ownExecutablePath();
    if (executable.empty()) {
        return "./";
    }
    return executable.substr(0, executable.rfind('/') + 1);
}

}  // namespace platform::posix
