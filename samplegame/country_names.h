#pragma once

#include <string>

namespace samplegame {

inline constexpr int kCountryCount = 206;
inline constexpr int kNetherlands = 34;  // the swap pair
inline constexpr int kSanMarino = 41;

// The name a country's entry in the country list begins with, for 1 <= number <= 206.
std::string countryName(int number);

}  // namespace samplegame
