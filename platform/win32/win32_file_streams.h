#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace platform::win32 {

// Plain handles without a buffer of their own: callers read and write in large blocks.
std::unique_ptr<InputFile> openInputFile(const std::string& path, Status* failure);
std::unique_ptr<OutputFile> openOutputFile(const std::string& path, Status* failure);

}  // namespace platform::win32
