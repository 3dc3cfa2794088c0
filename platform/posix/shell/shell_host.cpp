/*
 * Carries out the shell's system-level needs with POSIX calls: child programs go through
 * spawnProgram and then waitForChild, while file paths pass through toNativePath before they reach
 * a system call. The object holds no state of its own.
 */
#include "posix/shell/shell_host.h"

#include <cerrno>
#include <climits>

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "posix/errno_status.h"
#include "posix/native_path.h"
#include "posix/spawn.h"

namespace platform::posix {

Status PosixShellHost::runProgram(const std::string& program,
                                  const std::vector<std::string>& arguments, int* exitCode) {
    int child = -1;
    const Status started = spawnProgram(program, arguments, {}, {}, &child);
    if (!started) {
        return started;
    }
    *exitCode = waitForChild(child, nullptr);
    return Status::success();
}

Status PosixShellHost::makeWritable(const std::string& path) {
    const std::string native = toNativePath(path);
    struct stat info {};
    if (::stat(native.c_str(), &info) != 0) {
        return failureFor(errno);
    }
    // The mask drops the file type bits that stat reports beside the permissions; mode 0444
    // becomes 0644.
    if (::chmod(native.c_str(), (info.st_mode & 07777) | S_IWUSR) != 0) {
        return failureFor(errno);
    }
    return Status::success();
}

std::string PosixShellHost::fullPath(const std::string& path) {
    const std::string native = toNativePath(path);
    if (!native.empty() && native.front() == '/') {
        return native;
    }
    char here[PATH_MAX];
    if (::getcwd(here, sizeof here) == nullptr) {
        return native;
    }
    return std::string(here) + "/" + native;
}

void PosixShellHost::sleepSeconds(int seconds) {
    timespec left{seconds, 0};
    // A signal cuts nanosleep short and leaves the remaining time in `left`, so the retry sleeps
    // just the rest.
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace platform::posix
