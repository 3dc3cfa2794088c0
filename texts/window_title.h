#pragma once

#include <string>

#include "texts/catalogue.h"

namespace texts {

// A window's title text (Text::titleInstalling, ...) with this build's version in it.
std::string windowTitle(Text title);

}  // namespace texts
