#pragma once

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/processes.h"

namespace platform {

// Everything the programs need of the operating system. The programs take it by reference,
// so tests can hand in a layer that fails chosen calls.
struct Platform {
    FileSystem& files;
    Processes& processes;
    Console& console;
};

// The real operating system of this build: Win32 on Windows, our own layer on Linux.
Platform& realPlatform();

}  // namespace platform
