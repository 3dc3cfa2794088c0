#pragma once

#include <string>

namespace platform::posix {

// The programs separate folders with '\' as often as with '/'; Linux knows only '/'.
std::string toNativePath(const std::string& path);

}  // namespace platform::posix
