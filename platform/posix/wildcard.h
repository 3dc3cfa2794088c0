#pragma once

#include <string>

namespace platform::posix {

// Matches a name against a folder search pattern the way Windows does for the patterns the
// programs use: letter case is ignored, '*' stands for any run of characters (dots included),
// '?' for exactly one character, and a trailing ".*" also matches a name without any extension
// (so "*.*" matches every name).
bool wildcardMatches(const std::string& pattern, const std::string& name);

// Order of names in a listing: compared without regard to letter case, as NTFS orders them.
bool lessIgnoringCase(const std::string& a, const std::string& b);

}  // namespace platform::posix
