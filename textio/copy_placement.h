#pragma once

#include <cstddef>
#include <cstdint>

#include "textio/reused_buffer.h"

namespace textio {

// The system copies file data between its cache and a program's memory at a fraction of its
// speed when, counted within a page, the destination lies less than this far past the source.
constexpr std::size_t kSlowCopyReach = 64;
// How far the output may move against the input between two reads that the placement below
// still allows for: 64 names of an art archive that grow it by 2 bytes, or shrink it.
constexpr std::size_t kOutputDrift = 128;

// Where, past a page boundary, to read the next whole pages of an input whose bytes go to the
// output `grown` bytes further on than they lay in the input: both copies, the read's into the
// buffer and the write's out of it, then stay out of that reach.
inline std::size_t readPlacementFor(std::int64_t grown) {
    constexpr std::size_t kPage = ReusedBuffer::kPage;
    const std::size_t ahead = static_cast<std::size_t>(grown) % kPage;
    const std::size_t fromBandStart = (ahead + kOutputDrift) % kPage;
    if (fromBandStart > kSlowCopyReach + 2 * kOutputDrift) {
        return 0;  // the write is far enough from the slow reach either way
    }
    // The write's destination then lies behind its source by twice the drift, the read's ahead
    // of it by more than the reach.
    return (ahead + 2 * kOutputDrift) % kPage;
}

}  // namespace textio
