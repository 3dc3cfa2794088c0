/*
 * Runs the installer's ArtScanner over a backup held in memory and returns the collected output
 * and the number of dots as one ScanResult.
 */
#include "block_scan.h"

#include <algorithm>
#include <cstring>

#include "installer/art_scanner.h"

namespace arttest {
namespace {

class StringSink : public installer::ArtScanSink {
  public:
    void writeBytes(const char* data, std::size_t size) override { bytes.append(data, size); }
    std::string bytes;
};

}  // namespace

ScanResult blockScan(const installer::ArtArchiveStep& step, const std::string& backup,
                     std::size_t blockSize, bool wideVectors) {
    StringSink sink;
    installer::ArtScanner scanner(step, sink, blockSize, wideVectors);
    ScanResult result;
    for (std::size_t offset = 0; offset < backup.size();) {
        // The scanner's read space limits each piece, and the last piece is cut to the bytes that
        // remain.
        const std::size_t count = std::min(scanner.readSpaceSize(), backup.size() - offset);
        std::memcpy(scanner.readSpace(), backup.data() + offset, count);
        scanner.scan(count);
        result.dots += scanner.takeDots();
        offset += count;
    }
    scanner.finish();
    // Asked once more after finish, so dots that only come up there are counted too.
    result.dots += scanner.takeDots();
    result.bytes = sink.bytes;
    return result;
}

}  // namespace arttest
