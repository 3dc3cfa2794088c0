#pragma once

#include <string>

#include "platform/status.h"

namespace platform::posix {

// The system's own words for an errno value.
std::string reasonFor(int errorNumber);

// The kind of failure an errno value stands for.
ErrorKind kindFor(int errorNumber);

// A failure with the system's words and the kind for an errno value.
Status failureFor(int errorNumber);

}  // namespace platform::posix
