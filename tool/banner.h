#pragma once

#include "platform/console.h"

namespace korvel {

// The seven framed lines of 49 characters and three empty lines that open every run.
void WriteBanner(platform::Console& console);

}  // namespace korvel
