#include "platform/platform.h"
#include "win32/win32_console.h"
#include "win32/win32_file_system.h"
#include "win32/win32_processes.h"

namespace platform {

Platform& realPlatform() {
    // Built on first use, so the console is in binary mode before anything is written.
    static win32::Win32FileSystem files;
    static win32::Win32Processes processes;
    static win32::Win32Console console;
    static Platform platform{files, processes, console};
    return platform;
}

}  // namespace platform
