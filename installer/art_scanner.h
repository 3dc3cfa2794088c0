#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "installer/art_rules.h"
#include "textio/reused_buffer.h"

namespace installer {

// Takes the exchanged bytes in order, as the scanner produces them.
class ArtScanSink {
  public:
    virtual ~ArtScanSink() = default;
    virtual void writeBytes(const char* data, std::size_t size) = 0;
};

// The copy loop of an art archive step, over large buffers instead of one byte per pass. The
// caller reads the backup straight into readSpace() and hands each block to scan(); the bytes
// of a name that may go on in the next block are carried over, so no block boundary hides a
// name. The output and the dots are those of the one-byte-a-pass loop, for any block sizes.
class ArtScanner {
  public:
    // `wideVectors` false keeps to the instructions every x86-64 processor has, so that tests
    // can cover both ways of the quick test on any machine.
    ArtScanner(const ArtArchiveStep& step, ArtScanSink& sink, std::size_t blockSize,
               bool wideVectors = true);

    // Where the next block goes: it moves within a page as exchanged names change the archive's
    // length.
    char* readSpace() { return buffer_.get() + kReadSpaceOffset + readPlacement_; }
    std::size_t readSpaceSize() const { return blockSize_; }

    // `count` bytes (at most readSpaceSize()) were read into readSpace().
    void scan(std::size_t count);
    // The backup has no more bytes: decides what was carried and counts the last pass.
    void finish();

    // Progress dots earned since the last call: one for every exchanged name, and with the
    // step's pass counter one for every millionth pass.
    std::uint64_t takeDots();

    // Bytes tested at once by the quick test for a possible name.
    static constexpr std::ptrdiff_t kBlock = 64;
    // Different first two bytes of names a step may have.
    static constexpr std::size_t kMostPairs = 4;
    using SkipBlocks = const unsigned char* (*)(const unsigned char* at, const unsigned char* last,
                                                const unsigned char* first,
                                                const unsigned char* second);

  private:
    enum class Decision { copyTrigger, exchange, needMoreBytes };

    // Room before the read space for the bytes carried over: more than the longest name.
    static constexpr std::size_t kCarryRoom = 16;
    // The read space starts on a page, or as far past one as the output has grown (see
    // textio::readPlacementFor); the carried bytes go just before it.
    static constexpr std::size_t kReadSpaceOffset = textio::ReusedBuffer::kPage;
    static_assert(kReadSpaceOffset >= kCarryRoom, "room for the carried bytes");
    static constexpr std::size_t kPairSlots = kMostPairs;

    // Scans [begin, end); returns where a possible name that needs more bytes begins, or end.
    char* scanRegion(char* begin, char* end, bool atEndOfInput);
    void groupPairsByFirstByte(std::size_t pairs);
    void placeNextRead();
    char* nextTrigger(char* from, char* end) const;
    Decision decide(const char* at, std::size_t available, bool atEndOfInput,
                    const ArtRule*& matched) const;
    void countPasses(std::uint64_t passes);
    void emit(const char* begin, const char* end);

    ArtScanSink& sink_;
    bool dotPerMillionPasses_;
    std::size_t blockSize_;
    // Not zeroed: every byte is read into it before it is looked at, and fresh memory costs a
    // fault per page only where it is touched.
    textio::ReusedBuffer buffer_;
    std::size_t carried_ = 0;     // bytes kept just before readSpace()
    bool lengthsChange_ = false;  // a name and its partner differ in length
    std::size_t readPlacement_ = 0;
    std::int64_t grown_ = 0;  // bytes written so far less bytes scanned

    std::array<bool, 256> isTrigger_{};
    std::array<std::vector<const ArtRule*>, 256> rulesByTrigger_;
    // The first two bytes of every name: only where such a pair starts can a name start. For
    // the wide test, one first byte per group and the second bytes group by group.
    std::array<unsigned char, kPairSlots> pairFirst_{};
    std::array<unsigned char, kPairSlots> pairSecond_{};
    SkipBlocks skipBlocks_ = nullptr;  // made for the number of pairs, or their groups

    std::int64_t passCounter_ = 0;
    std::uint64_t dots_ = 0;
};

}  // namespace installer
