#include "textio/line_scan.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace textio {

namespace {

// The bytes of a 64-byte chunk that are LF, CR or a stop byte, one bit each.
struct ChunkMasks {
    // Bit i stands for byte i of the chunk, so the lowest set bit is the earliest match and a left
    // shift by one moves a mark to the following byte.
    std::uint64_t lineFeeds;
    std::uint64_t carriageReturns;
    std::uint64_t stops;
};

// Follows a run through the chunks of a region, 64 bytes at a time, without a branch per line.
// Inline into each vector width's loop, which may use instructions this function's own
// compilation does not.
class RunTracker {
  public:
    // `maxLines` must be at least 1, because take() looks for line end number `remaining_ - 1`;
    // the vector scanners return early on a count of zero.
    RunTracker(const char* begin, std::size_t maxLines)
        : begin_(begin), passedEnd_(begin), remaining_(maxLines) {}

    // Takes the masks of the chunk at `chunk`; true when the run ends in it.
    __attribute__((always_inline)) bool take(const char* chunk, const ChunkMasks& masks) {
        // A line starts on the byte after each LF. The shift loses an LF in bit 63, so the carry
        // brings it back as bit 0 of the next chunk.
        const std::uint64_t lineStarts = (masks.lineFeeds << 1) | startCarry_;
        const std::uint64_t bareLineFeeds =
            masks.lineFeeds & ~((masks.carriageReturns << 1) | carriageReturnCarry_);
        // A stop byte counts only at a line start; elsewhere in a line it is ordinary text. With
        // stop byte X, "ab\r\nX" has its LF at bit 3 and line starts at bits 0 and 4, so `ends` is
        // bit 4. Isolating that bit and subtracting 1 gives bits 0 to 3, which keeps the LF at bit
        // 3: one line of 4 bytes passes.
        const std::uint64_t ends = (lineStarts & masks.stops) | bareLineFeeds;
        // Line ends before the first line the run cannot take.
        const std::uint64_t passable =
            ends == 0 ? masks.lineFeeds : masks.lineFeeds & ((ends & (0 - ends)) - 1);
        const auto count = static_cast<std::size_t>(__builtin_popcountll(passable));
        // The line limit falls within this chunk, so the run is cut right after the last line
        // allowed, even if more could pass.
        if (count >= remaining_) {
            passedEnd_ = chunk + nthBit(passable, remaining_ - 1) + 1;
            lines_ += remaining_;
            return true;
        }
        // Without a passable line end the run's end stays where it was, and counting leading zeros
        // of an empty mask would be undefined.
        if (count > 0) {
            passedEnd_ = chunk + (63 - __builtin_clzll(passable)) + 1;
            lines_ += count;
            remaining_ -= count;
        }
        startCarry_ = masks.lineFeeds >> 63;
        carriageReturnCarry_ = masks.carriageReturns >> 63;
        return ends != 0;
    }

    // Takes a chunk known to hold no end of the run, with its line feeds: cheaper than take()
    // where lines run on unbroken, as they mostly do. True when the count of lines is reached
    // in it.
    __attribute__((always_inline)) bool takeUnbroken(const char* chunk, std::uint64_t lineFeeds) {
        const auto count = static_cast<std::size_t>(__builtin_popcountll(lineFeeds));
        if (count >= remaining_) {
            passedEnd_ = chunk + nthBit(lineFeeds, remaining_ - 1) + 1;
            lines_ += remaining_;
            return true;
        }
        if (count > 0) {
            passedEnd_ = chunk + (63 - __builtin_clzll(lineFeeds)) + 1;
            lines_ += count;
            remaining_ -= count;
        }
        startCarry_ = lineFeeds >> 63;
        carriageReturnCarry_ = chunk[63] == '\r' ? 1 : 0;
        return false;
    }

    LineRun result() const { return {static_cast<std::size_t>(passedEnd_ - begin_), lines_}; }

  private:
    // The position of the n-th set bit (from 0), which is there.
    __attribute__((always_inline)) static int nthBit(std::uint64_t bits, std::size_t n) {
        // Each step clears the lowest set bit, which leaves the wanted one lowest.
        for (; n > 0; --n) {
            bits &= bits - 1;
        }
        return __builtin_ctzll(bits);
    }

    const char* begin_;
    // Moves only to just past a line end, so a line still open when the region ends is left out of
    // the result.
    const char* passedEnd_;
    std::size_t remaining_;
    std::size_t lines_ = 0;
    std::uint64_t startCarry_ = 1;  // the region begins with a line
    std::uint64_t carriageReturnCarry_ = 0;
};

// The masks of the region's last, shorter chunk, from a zeroed copy of it: no byte past the
// region is read.
template <class Chunks>
inline __attribute__((always_inline)) ChunkMasks tailMasks(const char* at, const char* end,
                                                           const Chunks& chunks) {
    alignas(32) char tail[64] = {};
    const auto count = static_cast<std::size_t>(end - at);
    std::memcpy(tail, at, count);
    ChunkMasks found = chunks.masks(tail);
    // The zero padding would match a stop byte of NUL, so bits past the region are dropped: 5
    // bytes keep the mask 0x1F. A shift by 64 would be undefined, hence the separate case.
    const std::uint64_t valid = count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    found.lineFeeds &= valid;
    found.carriageReturns &= valid;
    found.stops &= valid;
    return found;
}

LineRun scanLineByLine(const char* begin, const char* end, const LinesAhead& ahead) {
    LineRun run;
    const char* at = begin;
    while (run.lines < ahead.count() && at < end && !ahead.isStop(*at)) {
        const auto* lineFeed =
            static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        // An LF right at the line's start has no CR of its own, and for the first line the byte
        // before it lies outside the region.
        if (lineFeed == nullptr || lineFeed == at || lineFeed[-1] != '\r') {
            break;
        }
        at = lineFeed + 1;
        ++run.lines;
    }
    run.bytes = static_cast<std::size_t>(at - begin);
    return run;
}

// 16 bytes at a time, which every x86-64 processor can; made for the number of stop bytes.
template <std::size_t Stops>
class Sse2Chunks {
  public:
    explicit Sse2Chunks(const LinesAhead& ahead)
        : lineFeed_(_mm_set1_epi8('\n')), carriageReturn_(_mm_set1_epi8('\r')) {
        for (std::size_t i = 0; i < Stops; ++i) {
            stops_[i] = _mm_set1_epi8(ahead.stop(i));
        }
    }

    ChunkMasks masks(const char* chunk) const {
        ChunkMasks found{0, 0, 0};
        for (int part = 0; part < 4; ++part) {
            const __m128i bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + 16 * part));
            const int shift = 16 * part;
            found.lineFeeds |= bits(_mm_cmpeq_epi8(bytes, lineFeed_)) << shift;
            found.carriageReturns |= bits(_mm_cmpeq_epi8(bytes, carriageReturn_)) << shift;
            if constexpr (Stops > 0) {
                __m128i stops = _mm_cmpeq_epi8(bytes, stops_[0]);
                for (std::size_t i = 1; i < Stops; ++i) {
                    stops = _mm_or_si128(stops, _mm_cmpeq_epi8(bytes, stops_[i]));
                }
                found.stops |= bits(stops) << shift;
            }
        }
        return found;
    }

  private:
    static std::uint64_t bits(__m128i equal) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(equal)));
    }

    __m128i lineFeed_, carriageReturn_;
    // An array can't have zero elements, so with no stop bytes one stays unset, and masks() never
    // reads it.
    __m128i stops_[Stops > 0 ? Stops : 1];
};

template <std::size_t Stops>
LineRun scanSse2(const char* begin, const char* end, const LinesAhead& ahead) {
    if (ahead.count() == 0 || begin == end) {
        return {};
    }
    const Sse2Chunks<Stops> chunks(ahead);
    RunTracker run(begin, ahead.count());
    const char* at = begin;
    for (; end - at >= 64; at += 64) {
        if (run.take(at, chunks.masks(at))) {
            return run.result();
        }
    }
    // Fewer than 64 bytes are left here. The answer of take() doesn't matter, since the region
    // ends either way.
    if (at < end) {
        run.take(at, tailMasks(at, end, chunks));
    }
    return run.result();
}

// 32 bytes at a time, for processors that have it.
template <std::size_t Stops>
class Avx2Chunks {
  public:
    __attribute__((target("avx2"))) explicit Avx2Chunks(const LinesAhead& ahead)
        : lineFeed_(_mm256_set1_epi8('\n')), carriageReturn_(_mm256_set1_epi8('\r')) {
        for (std::size_t i = 0; i < Stops; ++i) {
            stops_[i] = _mm256_set1_epi8(ahead.stop(i));
        }
    }

    __attribute__((target("avx2"))) ChunkMasks masks(const char* chunk) const {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chunk));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chunk + 32));
        ChunkMasks found;
        found.lineFeeds =
            bits(_mm256_cmpeq_epi8(low, lineFeed_), _mm256_cmpeq_epi8(high, lineFeed_));
        found.carriageReturns =
            bits(_mm256_cmpeq_epi8(low, carriageReturn_), _mm256_cmpeq_epi8(high, carriageReturn_));
        found.stops = 0;
        if constexpr (Stops > 0) {
            found.stops = bits(anyStop(low), anyStop(high));
        }
        return found;
    }

    // True when no line in the chunk ends the run: none begins with a stop byte and every line
    // feed follows a CR. The byte before the chunk must be readable: it tells whether the
    // chunk's first byte begins a line. `lineFeeds` gets the chunk's line feeds.
    __attribute__((target("avx2"))) bool unbroken(const char* chunk,
                                                  std::uint64_t& lineFeeds) const {
        return unbrokenAfter(load(chunk), load(chunk + 32), load(chunk - 1), load(chunk + 31),
                             lineFeeds);
    }

  private:
    __attribute__((target("avx2"))) static __m256i load(const char* at) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    }

    // `lowBefore` and `highBefore` hold the byte before each of `low` and `high`.
    __attribute__((target("avx2"))) bool unbrokenAfter(__m256i low, __m256i high, __m256i lowBefore,
                                                       __m256i highBefore,
                                                       std::uint64_t& lineFeeds) const {
        const __m256i lowFeeds = _mm256_cmpeq_epi8(low, lineFeed_);
        const __m256i highFeeds = _mm256_cmpeq_epi8(high, lineFeed_);
        // A line feed without a CR before it.
        __m256i broken = _mm256_or_si256(
            _mm256_andnot_si256(_mm256_cmpeq_epi8(lowBefore, carriageReturn_), lowFeeds),
            _mm256_andnot_si256(_mm256_cmpeq_epi8(highBefore, carriageReturn_), highFeeds));
        if constexpr (Stops > 0) {
            // A stop byte right after a line feed.
            broken = _mm256_or_si256(
                broken, _mm256_and_si256(_mm256_cmpeq_epi8(lowBefore, lineFeed_), anyStop(low)));
            broken = _mm256_or_si256(
                broken, _mm256_and_si256(_mm256_cmpeq_epi8(highBefore, lineFeed_), anyStop(high)));
        }
        lineFeeds = bits(lowFeeds, highFeeds);
        return _mm256_testz_si256(broken, broken) != 0;
    }

    __attribute__((target("avx2"))) __m256i anyStop(__m256i bytes) const {
        __m256i stops = _mm256_cmpeq_epi8(bytes, stops_[0]);
        for (std::size_t i = 1; i < Stops; ++i) {
            stops = _mm256_or_si256(stops, _mm256_cmpeq_epi8(bytes, stops_[i]));
        }
        return stops;
    }
    __attribute__((target("avx2"))) static std::uint64_t bits(__m256i low, __m256i high) {
        // The 32-bit result is signed. Going through an unsigned type keeps a match in byte 31
        // from spreading ones over the upper half, which belongs to `high`.
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(low))) |
               (static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high)))
                << 32);
    }

    __m256i lineFeed_, carriageReturn_;
    __m256i stops_[Stops > 0 ? Stops : 1];
};

template <std::size_t Stops>
__attribute__((target("avx2,popcnt"))) LineRun scanAvx2(const char* begin, const char* end,
                                                        const LinesAhead& ahead) {
    if (ahead.count() == 0 || begin == end) {
        return {};
    }
    const Avx2Chunks<Stops> chunks(ahead);
    RunTracker run(begin, ahead.count());
    const char* at = begin;
    for (; end - at >= 64; at += 64) {
        // Past the first chunk the byte before each is in the region.
        std::uint64_t lineFeeds = 0;
        const bool unbroken = at != begin && chunks.unbroken(at, lineFeeds);
        if (unbroken ? run.takeUnbroken(at, lineFeeds) : run.take(at, chunks.masks(at))) {
            return run.result();
        }
    }
    if (at < end) {
        run.take(at, tailMasks(at, end, chunks));
    }
    return run.result();
}

// Each width made for the number of stop bytes the rule gives.
LineRun scanSse2ForStops(const char* begin, const char* end, const LinesAhead& ahead) {
    // The index is the number of stop bytes; the assertion ties the table's size to the most a
    // rule can have.
    static constexpr LineScanner kByStops[] = {scanSse2<0>, scanSse2<1>, scanSse2<2>, scanSse2<3>};
    static_assert(sizeof kByStops / sizeof kByStops[0] == LinesAhead::kMostStops + 1);
    return kByStops[ahead.stopCount()](begin, end, ahead);
}

LineRun scanAvx2ForStops(const char* begin, const char* end, const LinesAhead& ahead) {
    static constexpr LineScanner kByStops[] = {scanAvx2<0>, scanAvx2<1>, scanAvx2<2>, scanAvx2<3>};
    static_assert(sizeof kByStops / sizeof kByStops[0] == LinesAhead::kMostStops + 1);
    return kByStops[ahead.stopCount()](begin, end, ahead);
}

bool processorHasAvx2() {
    __builtin_cpu_init();
    // Both are required, because scanAvx2() is compiled to use popcnt as well.
    return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("popcnt") != 0;
}

}  // namespace

LineScanWidth widestLineScan() {
    // The processor is asked once, on the first call.
    static const LineScanWidth widest =
        processorHasAvx2() ? LineScanWidth::avx2 : LineScanWidth::sse2;
    return widest;
}

LineScanner lineScanner(LineScanWidth width) {
    // AVX2 code would fault on a processor without it, so such a request falls back to the
    // narrower scan.
    if (width == LineScanWidth::avx2 && widestLineScan() != LineScanWidth::avx2) {
        width = LineScanWidth::sse2;
    }
    switch (width) {
        case LineScanWidth::lineByLine:
            return scanLineByLine;
        case LineScanWidth::sse2:
            return scanSse2ForStops;
        case LineScanWidth::avx2:
            return scanAvx2ForStops;
    }
    // Reached only by a value outside the enumerators.
    return scanLineByLine;
}

}  // namespace textio
