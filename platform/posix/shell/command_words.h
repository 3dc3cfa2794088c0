#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::posix {

// Splitting command lines into words the way the Windows command interpreter does for the
// commands we understand: blanks and tabs separate words, double quotes group blanks into a
// word and are dropped.

std::string_view trimBlanks(std::string_view text);

// Takes the next word off the front of `rest`; false when only blanks are left.
bool takeWord(std::string_view& rest, std::string& word);

std::vector<std::string> splitWords(std::string_view text);

bool equalsIgnoringCase(std::string_view a, std::string_view b);

std::string upperCase(std::string_view text);

// A decimal integer, optionally signed, and nothing else.
bool parseInteger(std::string_view text, long long& value);

}  // namespace platform::posix
