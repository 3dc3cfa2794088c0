#include "platform/platform.h"

#include "posix/posix_console.h"
#include "posix/posix_file_system.h"
#include "posix/posix_processes.h"
#include "posix/shell_host.h"

namespace platform {

Platform& realPlatform() {
    static posix::PosixFileSystem files;
    static posix::PosixConsole console;
    static posix::PosixShellHost host;
    static posix::PosixProcesses processes(files, console, host);
    static Platform platform{files, processes, console};
    return platform;
}

}  // namespace platform
