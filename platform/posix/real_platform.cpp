/*
 * Builds the platform's objects on the first call and returns the same ones afterwards. The
 * statics are initialized in the order written, so processes and platform find the objects they
 * refer to already built.
 */
#include "platform/platform.h"

#include "posix/posix_console.h"
#include "posix/posix_file_system.h"
#include "posix/posix_processes.h"
#include "posix/shell_host.h"
#include "posix/standard_streams.h"

namespace platform {

Platform& realPlatform() {
    // First of all, before this layer opens any file.
    static const bool standardStreamsFilled = (posix::fillClosedStandardStreams(), true);
    static posix::PosixFileSystem files;
    static posix::PosixConsole console;
    static posix::PosixShellHost host;
    static posix::PosixProcesses processes(files, console, host);
    static Platform platform{files, processes, console};
    (void)standardStreamsFilled;
    return platform;
}

}  // namespace platform
