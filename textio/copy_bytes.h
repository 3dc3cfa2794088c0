#pragma once

#include <cstddef>
#include <cstring>

namespace textio {

// memcpy for the few bytes of a line or a short run, without a call: most lines of a country
// file are a handful of bytes, and a C runtime's memcpy (Wine's above all) spends more on
// getting started than on such a copy. Copies of a fixed size, which the compiler makes into
// single moves, cover the bytes from both ends and may overlap in the middle; nothing outside
// [0, count) is read or written.
inline void copyBytes(char* to, const char* from, std::size_t count) {
    if (count >= 8) {
        if (count > 32) {
            std::memcpy(to, from, count);
            return;
        }
        if (count > 16) {
            std::memcpy(to, from, 16);
            std::memcpy(to + count - 16, from + count - 16, 16);
            return;
        }
        std::memcpy(to, from, 8);
        std::memcpy(to + count - 8, from + count - 8, 8);
        return;
    }
    if (count >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + count - 4, from + count - 4, 4);
        return;
    }
    if (count > 0) {
        // 1 to 3 bytes: the first, the middle and the last.
        to[0] = from[0];
        to[count / 2] = from[count / 2];
        to[count - 1] = from[count - 1];
    }
}

}  // namespace textio
