#pragma once

#include <array>
#include <cstddef>

#include "texts/catalogue.h"

namespace texts {

using Table = std::array<const char*, static_cast<std::size_t>(Text::count)>;

// Each language's texts; an entry it lacks stays null, which the catalogue test finds.
Table englishTable();
Table germanTable();

}  // namespace texts
