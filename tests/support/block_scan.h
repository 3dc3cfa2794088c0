#pragma once

#include <cstddef>
#include <string>

#include "installer/art_rules.h"
#include "reference_art_scanner.h"

namespace arttest {

// The block scanner over `backup`, handed to it in reads of `blockSize` bytes; `wideVectors`
// as the scanner takes it.
ScanResult blockScan(const installer::ArtArchiveStep& step, const std::string& backup,
                     std::size_t blockSize, bool wideVectors = true);

}  // namespace arttest
