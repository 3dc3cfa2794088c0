#include "installer/art_scanner.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "textio/copy_placement.h"

namespace installer {

namespace {

// Skips the blocks of kBlock bytes in which none of the `Pairs` first two bytes of a name
// starts; a block is tested only while the byte after it can be read too. Written without
// branches inside a block, so that the compiler tests many bytes at once.
template <std::size_t Pairs>
inline __attribute__((always_inline)) const unsigned char* skipBlocksWithoutName(
    const unsigned char* at, const unsigned char* last, const unsigned char* first,
    const unsigned char* second) {
    constexpr std::ptrdiff_t kBlock = ArtScanner::kBlock;
    unsigned char f[Pairs];
    unsigned char s[Pairs];
    for (std::size_t p = 0; p < Pairs; ++p) {
        f[p] = first[p];
        s[p] = second[p];
    }
    for (; last - at > kBlock; at += kBlock) {
        unsigned char found = 0;
        for (std::ptrdiff_t i = 0; i < kBlock; ++i) {
            for (std::size_t p = 0; p < Pairs; ++p) {
                found |= static_cast<unsigned char>((at[i] == f[p]) & (at[i + 1] == s[p]));
            }
        }
        if (found != 0) {
            break;
        }
    }
    return at;
}

template <std::size_t Pairs>
const unsigned char* skipBlocksPortable(const unsigned char* at, const unsigned char* last,
                                        const unsigned char* first, const unsigned char* second) {
    return skipBlocksWithoutName<Pairs>(at, last, first, second);
}

// Where in a vector of bytes (`next`: the same one byte further) one of `Size` second bytes
// from s[Offset] follows; written out at compile time, as everything the quick test does.
template <std::size_t Offset, std::size_t Size>
__attribute__((target("avx2"), always_inline)) inline __m256i anySecond(__m256i next,
                                                                        const __m256i* s) {
    const __m256i hit = _mm256_cmpeq_epi8(next, s[Offset]);
    if constexpr (Size == 1) {
        return hit;
    } else {
        return _mm256_or_si256(hit, anySecond<Offset + 1, Size - 1>(next, s));
    }
}

// Where a pair of group `Group` or a later one starts, its second bytes from s[Offset].
template <std::size_t Group, std::size_t Offset, std::size_t Size, std::size_t... Rest>
__attribute__((target("avx2"), always_inline)) inline __m256i groupsFrom(__m256i here, __m256i next,
                                                                         const __m256i* f,
                                                                         const __m256i* s) {
    const __m256i hit =
        _mm256_and_si256(_mm256_cmpeq_epi8(here, f[Group]), anySecond<Offset, Size>(next, s));
    if constexpr (sizeof...(Rest) == 0) {
        return hit;
    } else {
        return _mm256_or_si256(hit,
                               groupsFrom<Group + 1, Offset + Size, Rest...>(here, next, f, s));
    }
}

// Where in the 32 bytes at `bytes` a pair starts: a load at them and one a byte further, one
// compare per group and per second byte.
template <std::size_t... Sizes>
__attribute__((target("avx2"), always_inline)) inline __m256i pairsAt(const unsigned char* bytes,
                                                                      const __m256i* f,
                                                                      const __m256i* s) {
    const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 1));
    return groupsFrom<0, 0, Sizes...>(here, next, f, s);
}

// The same test written out for 32 bytes at a time, for processors that have them, over two
// blocks per test: the pairs grouped by their first byte (`Sizes`, one count of second bytes per
// group), so that a first byte shared by names is compared once.
template <std::size_t... Sizes>
__attribute__((target("avx2"))) const unsigned char* skipBlocksWide(const unsigned char* at,
                                                                    const unsigned char* last,
                                                                    const unsigned char* first,
                                                                    const unsigned char* second) {
    constexpr std::ptrdiff_t kBlock = ArtScanner::kBlock;
    static_assert(kBlock == 64, "two vectors a block");
    constexpr std::size_t kGroups = sizeof...(Sizes);
    constexpr std::size_t kPairs = (Sizes + ...);
    __m256i f[kGroups];
    __m256i s[kPairs];
    for (std::size_t g = 0; g < kGroups; ++g) {
        f[g] = _mm256_set1_epi8(static_cast<char>(first[g]));
    }
    for (std::size_t p = 0; p < kPairs; ++p) {
        s[p] = _mm256_set1_epi8(static_cast<char>(second[p]));
    }
    // Two blocks per test while the byte after them can be read; where a pair is found, the
    // block it is in is where the scalar search goes on.
    for (; last - at > 2 * kBlock; at += 2 * kBlock) {
        const __m256i firstBlock =
            _mm256_or_si256(pairsAt<Sizes...>(at, f, s), pairsAt<Sizes...>(at + 32, f, s));
        const __m256i found = _mm256_or_si256(
            firstBlock,
            _mm256_or_si256(pairsAt<Sizes...>(at + 64, f, s), pairsAt<Sizes...>(at + 96, f, s)));
        if (!_mm256_testz_si256(found, found)) {
            return _mm256_testz_si256(firstBlock, firstBlock) ? at + kBlock : at;
        }
    }
    for (; last - at > kBlock; at += kBlock) {
        const __m256i found =
            _mm256_or_si256(pairsAt<Sizes...>(at, f, s), pairsAt<Sizes...>(at + 32, f, s));
        if (!_mm256_testz_si256(found, found)) {
            break;
        }
    }
    return at;
}

// Every way up to four pairs fall into groups by their first byte, the groups by size.
struct PairShape {
    std::array<std::size_t, ArtScanner::kMostPairs> sizes;
    ArtScanner::SkipBlocks skip;
};
const PairShape kShapes[] = {
    {{1}, skipBlocksWide<1>},
    {{1, 1}, skipBlocksWide<1, 1>},
    {{2}, skipBlocksWide<2>},
    {{1, 1, 1}, skipBlocksWide<1, 1, 1>},
    {{1, 2}, skipBlocksWide<1, 2>},
    {{3}, skipBlocksWide<3>},
    {{1, 1, 1, 1}, skipBlocksWide<1, 1, 1, 1>},
    {{1, 1, 2}, skipBlocksWide<1, 1, 2>},
    {{1, 3}, skipBlocksWide<1, 3>},
    {{2, 2}, skipBlocksWide<2, 2>},
    {{4}, skipBlocksWide<4>},
};

bool processorHasWideVectors() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

}  // namespace

ArtScanner::ArtScanner(const ArtArchiveStep& step, ArtScanSink& sink, std::size_t blockSize,
                       bool wideVectors)
    : sink_(sink),
      dotPerMillionPasses_(step.dotPerMillionPasses),
      blockSize_(std::max<std::size_t>(blockSize, 1)),
      buffer_(kReadSpaceOffset + textio::ReusedBuffer::kPage + blockSize_) {
    std::size_t pairs = 0;
    for (const ArtRule& rule : step.rules) {
        // A carried name must fit in front of the read space, and the quick test needs the
        // first two bytes of every name.
        if (rule.name.size() < 2 || rule.name.size() > kCarryRoom || rule.name[0] != rule.trigger) {
            throw std::logic_error("art rule does not fit the scanner");
        }
        const auto first = static_cast<unsigned char>(rule.name[0]);
        const auto second = static_cast<unsigned char>(rule.name[1]);
        lengthsChange_ = lengthsChange_ || rule.partner.size() != rule.name.size();
        isTrigger_[first] = true;
        rulesByTrigger_[first].push_back(&rule);
        bool known = false;
        for (std::size_t i = 0; i < pairs; ++i) {
            known = known || (pairFirst_[i] == first && pairSecond_[i] == second);
        }
        if (!known) {
            if (pairs == kPairSlots) {
                throw std::logic_error("art rules have too many different beginnings");
            }
            pairFirst_[pairs] = first;
            pairSecond_[pairs] = second;
            ++pairs;
        }
    }
    if (pairs == 0) {
        throw std::logic_error("art step without rules");
    }
    static const SkipBlocks kPortable[kPairSlots] = {skipBlocksPortable<1>, skipBlocksPortable<2>,
                                                     skipBlocksPortable<3>, skipBlocksPortable<4>};
    static const bool wide = processorHasWideVectors();
    skipBlocks_ = kPortable[pairs - 1];
    if (wide && wideVectors) {
        groupPairsByFirstByte(pairs);
    }
    placeNextRead();
}

void ArtScanner::placeNextRead() {
    readPlacement_ = lengthsChange_ ? textio::readPlacementFor(grown_) : 0;
}

// Orders the pairs by group, the groups by size, and takes the wide test made for that shape;
// pairFirst_ then holds one first byte per group.
void ArtScanner::groupPairsByFirstByte(std::size_t pairs) {
    std::array<unsigned char, kPairSlots> firsts{};
    std::array<std::size_t, kPairSlots> sizes{};
    std::size_t groups = 0;
    for (std::size_t p = 0; p < pairs; ++p) {
        std::size_t g = 0;
        while (g < groups && firsts[g] != pairFirst_[p]) {
            ++g;
        }
        if (g == groups) {
            firsts[groups++] = pairFirst_[p];
        }
        ++sizes[g];
    }
    std::array<std::size_t, kPairSlots> order{};
    for (std::size_t g = 0; g < groups; ++g) {
        order[g] = g;
    }
    std::stable_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(groups),
                     [&](std::size_t a, std::size_t b) { return sizes[a] < sizes[b]; });
    std::array<std::size_t, kPairSlots> shape{};
    std::array<unsigned char, kPairSlots> groupFirst{};
    std::array<unsigned char, kPairSlots> seconds{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < groups; ++i) {
        const std::size_t g = order[i];
        shape[i] = sizes[g];
        groupFirst[i] = firsts[g];
        for (std::size_t p = 0; p < pairs; ++p) {
            if (pairFirst_[p] == firsts[g]) {
                seconds[next++] = pairSecond_[p];
            }
        }
    }
    for (const PairShape& known : kShapes) {
        if (known.sizes == shape) {
            pairFirst_ = groupFirst;
            pairSecond_ = seconds;
            skipBlocks_ = known.skip;
            return;
        }
    }
    throw std::logic_error("art rules in groups the scanner has no test for");
}

void ArtScanner::scan(std::size_t count) {
    count = std::min(count, readSpaceSize());
    char* begin = readSpace() - carried_;
    char* end = readSpace() + count;
    char* stop = scanRegion(begin, end, false);
    carried_ = static_cast<std::size_t>(end - stop);
    placeNextRead();
    std::memmove(readSpace() - carried_, stop, carried_);
}

void ArtScanner::finish() {
    char* begin = readSpace() - carried_;
    scanRegion(begin, readSpace(), true);
    carried_ = 0;
    countPasses(1);  // the pass that meets the end of the backup
}

std::uint64_t ArtScanner::takeDots() {
    const std::uint64_t dots = dots_;
    dots_ = 0;
    return dots;
}

char* ArtScanner::scanRegion(char* begin, char* end, bool atEndOfInput) {
    char* copiedFrom = begin;  // start of the bytes not yet handed to the sink
    char* at = begin;
    std::uint64_t names = 0;
    std::uint64_t nameBytes = 0;
    while (at < end) {
        at = nextTrigger(at, end);
        if (at == end) {
            break;
        }
        const ArtRule* rule = nullptr;
        const Decision decision =
            decide(at, static_cast<std::size_t>(end - at), atEndOfInput, rule);
        if (decision == Decision::needMoreBytes) {
            break;
        }
        if (decision == Decision::copyTrigger) {
            ++at;
            continue;
        }
        ++names;
        nameBytes += rule->name.size();
        if (rule->partner.size() == rule->name.size()) {
            // Exchanged where it lies: these bytes are never scanned again.
            std::memcpy(at, rule->partner.data(), rule->partner.size());
        } else {
            emit(copiedFrom, at);
            sink_.writeBytes(rule->partner.data(), rule->partner.size());
            grown_ += static_cast<std::int64_t>(rule->partner.size()) -
                      static_cast<std::int64_t>(rule->name.size());
            copiedFrom = at + rule->name.size();
        }
        at += rule->name.size();
    }
    char* stop = std::min(at, end);
    emit(copiedFrom, stop);
    dots_ += names;
    // One pass for every byte copied alone and one for every name exchanged.
    countPasses(static_cast<std::uint64_t>(stop - begin) - nameBytes + names);
    return stop;
}

char* ArtScanner::nextTrigger(char* from, char* end) const {
    auto* at = reinterpret_cast<const unsigned char*>(from);
    auto* last = reinterpret_cast<const unsigned char*>(end);
    while (at < last) {
        at = skipBlocks_(at, last, pairFirst_.data(), pairSecond_.data());
        const unsigned char* blockEnd = last - at > kBlock ? at + kBlock : last;
        for (; at < blockEnd; ++at) {
            if (isTrigger_[*at]) {
                return from + (reinterpret_cast<const char*>(at) - from);
            }
        }
    }
    return end;
}

ArtScanner::Decision ArtScanner::decide(const char* at, std::size_t available, bool atEndOfInput,
                                        const ArtRule*& matched) const {
    // Rules in table order; a rule that could still match once more bytes arrive keeps every
    // later rule from deciding.
    for (const ArtRule* rule : rulesByTrigger_[static_cast<unsigned char>(*at)]) {
        const std::size_t length = rule->name.size();
        if (available >= length) {
            if (std::memcmp(at, rule->name.data(), length) == 0) {
                matched = rule;
                return Decision::exchange;
            }
        } else if (!atEndOfInput && std::memcmp(at, rule->name.data(), available) == 0) {
            return Decision::needMoreBytes;
        }
    }
    return Decision::copyTrigger;
}

void ArtScanner::countPasses(std::uint64_t passes) {
    if (!dotPerMillionPasses_) {
        return;
    }
    const auto total = static_cast<std::uint64_t>(passCounter_) + passes;
    dots_ += total / kPassesPerProgressDot;
    passCounter_ = static_cast<std::int64_t>(total % kPassesPerProgressDot);
}

void ArtScanner::emit(const char* begin, const char* end) {
    if (end > begin) {
        sink_.writeBytes(begin, static_cast<std::size_t>(end - begin));
    }
}

}  // namespace installer
