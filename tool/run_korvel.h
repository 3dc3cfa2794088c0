#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace korvel {

// The whole run over the current folder: banner, one line per country file, the prompt, and
// the wait for Enter unless the first argument is "-run". Returns the exit code: 0, or 1 after
// an I/O error, whose description then stands on standard error.
int RunKorvel(platform::Platform& platform, const std::vector<std::string>& arguments);

}  // namespace korvel
