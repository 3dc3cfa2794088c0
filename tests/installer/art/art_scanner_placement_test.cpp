#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "installer/art_rules.h"
#include "installer/art_scanner.h"
#include "textio/copy_placement.h"

namespace {

constexpr std::size_t kPage = 4096;

std::size_t pageOffset(std::uintptr_t value) {
    return static_cast<std::size_t>(value % kPage);
}

bool withinSlowReach(std::size_t destinationPastSource) {
    return destinationPastSource > 0 && destinationPastSource < textio::kSlowCopyReach;
}

// Checks every large piece as the system would copy it to the output file: from where it lies
// in the scanner's buffer to where it goes in the file.
class PlacementSink : public installer::ArtScanSink {
  public:
    void writeBytes(const char* data, std::size_t size) override {
        if (size >= kPage &&
            withinSlowReach(pageOffset(written - reinterpret_cast<std::uintptr_t>(data)))) {
            ++slowPieces;
        }
        written += size;
    }
    std::uintptr_t written = 0;
    int slowPieces = 0;
};

std::string repeated(const std::string& text, std::size_t times) {
    std::string result;
    for (std::size_t i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

struct Case {
    const char* what;
    std::vector<std::pair<std::size_t, std::string>> names;  // at these offsets of the backup
};

// Reads and writes of an archive whose names change its length stay out of the slow reach,
// however much it has grown or shrunk, also when it changes within a block.
TEST(ArtScannerPlacement, ReadsAndLargeWritesStayOutOfTheSlowReach) {
    constexpr std::size_t kBlock = 64 * 1024;
    const std::vector<Case> cases = {
        {"grown by 2 at the start", {{0, "sanmarino."}}},
        {"grown by 32 at the start", {{0, repeated("sanmarino.", 16)}}},
        {"shrunk by 2", {{100, "niederlande."}}},
        {"grown within a later block", {{0, "sanmarino."}, {3 * kBlock + 500, "sanmarino."}}},
        {"grown and shrunk back", {{0, "sanmarino."}, {2 * kBlock + 9, "niederlande."}}},
    };
    for (const Case& c : cases) {
        std::string backup(8 * kBlock, 'x');
        for (const auto& [offset, name] : c.names) {
            backup.replace(offset, name.size(), name);
        }
        PlacementSink sink;
        installer::ArtScanner scanner(installer::art02Step(), sink, kBlock);
        int slowReads = 0;
        for (std::size_t offset = 0; offset < backup.size(); offset += kBlock) {
            slowReads +=
                withinSlowReach(pageOffset(reinterpret_cast<std::uintptr_t>(scanner.readSpace())));
            std::memcpy(scanner.readSpace(), backup.data() + offset, kBlock);
            scanner.scan(kBlock);
        }
        scanner.finish();
        EXPECT_EQ(slowReads, 0) << c.what;
        EXPECT_EQ(sink.slowPieces, 0) << c.what;
    }
}

}  // namespace
