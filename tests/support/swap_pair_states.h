#pragma once

#include <vector>

#include "tests/support/no_byte_lost.h"

namespace testsupport {

// Every state of the swap pair's two country files that an install or uninstall passes through
// on its way from `from` to `to`: exchanged but not swept, swept but not exchanged, both. A run
// that stopped half-way, or skipped the exchange on purpose, leaves one of them.
std::vector<Snapshot> swapPairStates(const Snapshot& from, const Snapshot& to);

}  // namespace testsupport
