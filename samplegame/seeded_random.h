#pragma once

#include <cstddef>
#include <cstdint>

namespace samplegame {

// splitmix64: tiny, fast, and the same sequence on every compiler (the standard library's
// distributions are not), so a seed gives the same folder on both builds.
class SeededRandom {
  public:
    SeededRandom(std::uint32_t seed, std::uint64_t stream)
        : state_((static_cast<std::uint64_t>(seed) << 32) ^ (stream * 0x9E3779B97F4A7C15ull)) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. limit-1 (limit > 0); the slight modulo bias does not matter here.
    std::uint32_t below(std::uint32_t limit) { return static_cast<std::uint32_t>(next() % limit); }
    bool percent(std::uint32_t chance) { return below(100) < chance; }

    void fill(char* bytes, std::size_t size) {
        while (size >= 8) {
            std::uint64_t value = next();
            for (int i = 0; i < 8; ++i) {
                bytes[i] = static_cast<char>(value >> (8 * i));
            }
            bytes += 8;
            size -= 8;
        }
        if (size == 0) {
            return;
        }
        std::uint64_t value = next();
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<char>(value >> (8 * i));
        }
    }

  private:
    std::uint64_t state_;
};

}  // namespace samplegame
