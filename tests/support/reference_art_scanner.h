#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "installer/art_rules.h"

namespace arttest {

// The copy loop of an art archive step exactly as it reads pass by pass: one byte read per pass,
// and at a trigger byte the read position saved, the look-ahead read and the position set back.
// Slow on purpose; it is the yardstick for the block scanner. Returns the dots of the loop (one
// per exchanged name, and with the step's counter one per million passes); the step's first dot
// is not among them.
std::uint64_t referenceArtCopy(const installer::ArtArchiveStep& step, std::istream& backup,
                               std::ostream& archive);

struct ScanResult {
    std::string bytes;
    std::uint64_t dots = 0;

    bool operator==(const ScanResult& other) const {
        return bytes == other.bytes && dots == other.dots;
    }
};

ScanResult referenceScan(const installer::ArtArchiveStep& step, const std::string& backup);

}  // namespace arttest
