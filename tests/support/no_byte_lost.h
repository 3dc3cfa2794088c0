#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

using Snapshot = std::map<std::string, std::string>;

// Bytes of `before`'s files whose content stands in no file of `after`, neither as it was nor
// in a form one of `expected` holds under the same path (what a complete run makes of it, and
// any state a run legitimately passes through). Files a complete run (the first of `expected`)
// removes on purpose are left out.
std::size_t bytesLost(const Snapshot& before, const std::vector<Snapshot>& expected,
                      const Snapshot& after);

// Replaces `to` with a copy of the folder `from`.
void copyFolder(const std::string& from, const std::string& to);

}  // namespace testsupport
