#pragma once

#include <string>

namespace platform::win32 {

// The full path of this program's executable file, in UTF-8, whatever script its folder is named
// in.
std::string ownExecutablePath();

// Its folder, with the trailing separator.
std::string ownExecutableFolderOf(const std::string& executablePath);

// Its file name without folder and without the ".exe" extension.
std::string ownProgramNameOf(const std::string& executablePath);

}  // namespace platform::win32
