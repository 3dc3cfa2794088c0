// The block scanner of the art archive steps against the one-byte-a-pass loop: the same bytes
// and the same dots for any archive bytes, block size and way of the quick test.
#include <cstddef>
#include <cstdint>
#include <string>

#include "block_scan.h"
#include "fuzz_check.h"
#include "installer/art_rules.h"
#include "reference_art_scanner.h"

namespace {

const installer::ArtArchiveStep& stepFrom(std::uint8_t byte) {
    switch (byte % 3) {
        case 0:
            return installer::art01Step();
        case 1:
            return installer::art02Step();
        default:
            return installer::art03Step();
    }
}

// Mostly tiny blocks, where names span several of them; now and then ones around the quick
// test's 64 bytes and larger.
std::size_t blockSizeFrom(std::uint8_t low, std::uint8_t high) {
    const std::size_t value = (static_cast<std::size_t>(high) << 8) | low;
    return (high & 0x80) != 0 ? 1 + value % 4096 : 1 + value % 140;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const installer::ArtArchiveStep& step = stepFrom(data[0]);
    const std::size_t blockSize = blockSizeFrom(data[1], data[2]);
    const std::string backup(reinterpret_cast<const char*>(data) + 3, size - 3);

    const arttest::ScanResult expected = arttest::referenceScan(step, backup);
    for (bool wideVectors : {true, false}) {
        const arttest::ScanResult actual = arttest::blockScan(step, backup, blockSize, wideVectors);
        FUZZ_CHECK(actual.bytes == expected.bytes);
        FUZZ_CHECK(actual.dots == expected.dots);
    }
    return 0;
}
