/*
 * Runs a child program on POSIX with its input taken from a file and its two output streams caught
 * in separate pipes. The pipes are made first, the child is started on their write ends, and the
 * read ends are drained into the result before the child is waited for. That order matters: a
 * child blocked on a full pipe would never end, so waiting first could hang.
 */
#include "testing/child_process.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include "posix/errno_status.h"
#include "posix/native_path.h"
#include "posix/posix_processes.h"
#include "posix/spawn.h"

namespace platform {

namespace {

// Reads both pipes until the child has closed them, so that neither can fill up and stall it.
void drainPipes(int outputPipe, int errorPipe, std::string& output, std::string& error) {
    pollfd watched[2] = {{outputPipe, POLLIN, 0}, {errorPipe, POLLIN, 0}};
    std::string* sinks[2] = {&output, &error};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up also sets revents, without POLLIN, so any event leads to a read, which
            // then returns 0 at the end of the data.
            if (watched[i].fd < 0 || watched[i].revents == 0) {
                continue;
            }
            const ssize_t got = ::read(watched[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                ::close(watched[i].fd);
                // poll() skips negative descriptors, so the other pipe can go on alone until
                // `open` falls from 2 to 0.
                watched[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ChildResult runProgramCapturing(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::string& workingFolder, const std::string& inputFile) {
    ChildResult result;
    // With no input file the child finds the end of its input at once.
    const std::string inputPath = inputFile.empty() ? "/dev/null" : posix::toNativePath(inputFile);
    const int input = ::open(inputPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0) {
        result.standardError = inputPath + ": " + posix::reasonFor(errno);
        return result;
    }
    int outputPipe[2];
    int errorPipe[2];
    if (::pipe2(outputPipe, O_CLOEXEC) != 0) {
        ::close(input);
        return result;
    }
    if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
        ::close(input);
        ::close(outputPipe[0]);
        ::close(outputPipe[1]);
        return result;
    }
    int child = -1;
    const Status started = posix::spawnProgram(program, arguments, workingFolder,
                                               {input, outputPipe[1], errorPipe[1]}, &child);
    ::close(input);
    ::close(outputPipe[1]);
    ::close(errorPipe[1]);
    if (!started) {
        ::close(outputPipe[0]);
        ::close(errorPipe[0]);
        result.standardError = program + ": " + started.why;
        return result;
    }
    result.started = true;
    // A pipe ends only when its last write end is closed, so this process had to close its own
    // copies above.
    drainPipes(outputPipe[0], errorPipe[0], result.standardOutput, result.standardError);
    result.exitCode = posix::waitForChild(child, &result.peakMemoryBytes);
    return result;
}

std::size_t peakMemoryOfThisProcess() {
    struct rusage usage {};
    if (::getrusage(RUSAGE_SELF, &usage) != 0) {
        return 0;
    }
    // Linux gives ru_maxrss in kilobytes: 2048 becomes 2097152 bytes.
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

std::string ownProgramPath() {
    return posix::ownExecutablePath();
}

}  // namespace platform
