/*
 * Starts child programs with fork and exec and collects how they ended. spawnProgram prepares
 * paths and arguments, forks, and then blocks on a pipe until the child has either replaced itself
 * with the program or sent back the errno that stopped it. After a successful start the caller
 * must pass the process id to waitForChild, or the child stays behind as a zombie once it ends.
 */
#include "posix/spawn.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "posix/errno_status.h"
#include "posix/native_path.h"

namespace platform::posix {

namespace {

// Resolved before the fork because the child changes folder before execv, which would otherwise
// look up a relative path from there.
std::string absoluteProgramPath(const std::string& program) {
    const std::string native = toNativePath(program);
    if (native.empty() || native.front() == '/') {
        return native;
    }
    char here[PATH_MAX];
    if (::getcwd(here, sizeof here) == nullptr) {
        return native;
    }
    return std::string(here) + "/" + native;
}

// dup2 leaves close-on-exec off on the copy, so a pipe end opened with O_CLOEXEC still reaches the
// program as its standard stream.
void moveStream(int from, int to) {
    if (from >= 0 && from != to) {
        ::dup2(from, to);
    }
}

// Only async-signal-safe calls between fork and exec: the child reports a failure by writing
// errno to the pipe that the successful exec closes.
[[noreturn]] void runChild(const char* path, char* const* argv, const char* workingFolder,
                           const ChildStreams& streams, int reportPipe) {
    moveStream(streams.input, STDIN_FILENO);
    moveStream(streams.output, STDOUT_FILENO);
    moveStream(streams.error, STDERR_FILENO);
    if (workingFolder != nullptr && ::chdir(workingFolder) != 0) {
        const int error = errno;
        (void)!::write(reportPipe, &error, sizeof error);
        ::_exit(127);
    }
    ::execv(path, argv);
    const int error = errno;
    (void)!::write(reportPipe, &error, sizeof error);
    ::_exit(127);
}

}  // namespace

Status spawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workingFolder, const ChildStreams& streams, int* processId) {
    const std::string path = absoluteProgramPath(program);
    const std::string folder = toNativePath(workingFolder);
    std::vector<std::string> words;
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    // Built before the fork, since allocating in the child is not async-signal-safe. The pointers
    // lead into `words`, which must not change until exec.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return failureFor(errno);
    }
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return failureFor(error);
    }
    if (child == 0) {
        ::close(report[0]);
        runChild(path.c_str(), argv.data(), folder.empty() ? nullptr : folder.c_str(), streams,
                 report[1]);
    }
    ::close(report[1]);
    int childError = 0;
    ssize_t got = 0;
    // End of file can arrive only because this process has closed its own write end above. Zero
    // bytes are taken as a successful exec; a full int is the child's errno.
    do {
        got = ::read(report[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof childError)) {
        waitForChild(child, nullptr);
        return failureFor(childError);
    }
    *processId = child;
    return Status::success();
}

int waitForChild(int processId, std::size_t* peakMemoryBytes) {
    int status = 0;
    struct rusage usage {};
    while (::wait4(processId, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    if (peakMemoryBytes != nullptr) {
        *peakMemoryBytes = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    // SIGKILL, signal 9, gives 137.
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return -1;
}

}  // namespace platform::posix
