#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

using Snapshot = std::map<std::string, std::string>;

// Bytes of `before`'s files that `after` does not hold where they belong: under the file's own
// path, as they were or in the form one of `expected` holds there (what a complete run makes of
// it, and any state a run legitimately passes through), or under the path where one of
// `expected` holds them (a file a complete run moves). Files a complete run (the first of
// `expected`) removes on purpose, whose bytes it keeps nowhere, are left out. Content found
// under some other path does not count as kept.
std::size_t bytesLost(const Snapshot& before, const std::vector<Snapshot>& expected,
                      const Snapshot& after);

// Replaces `to` with a copy of the folder `from`.
void copyFolder(const std::string& from, const std::string& to);

}  // namespace testsupport
