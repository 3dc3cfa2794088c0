#include <algorithm>
#include <array>
#include <string_view>

#include "samplegame/generator_parts.h"
#include "samplegame/seeded_random.h"
#include "samplegame/streaming_writer.h"

namespace samplegame {

namespace {

// Names the art steps exchange, some inside the paths an archive's directory would hold.
constexpr std::array<std::string_view, 16> kNames = {
    "country_41",
    "country_34",
    "country41",
    "country34",
    "g41",
    "g34",
    "sanmarino.",
    "niederlande.",
    "\\41.tpi",
    "\\34.tpi",
    "flags\\country_34.tga",
    "kits\\g41home.tga",
    "leagues\\niederlande.tpi",
    "leagues\\sanmarino.tpi",
    "art\\flags28x14\\34.tpi",
    "badges\\country41big.tga",
};

// Near-misses: trigger bytes that start no name, other letter case, names cut short.
constexpr std::array<std::string_view, 18> kNearMisses = {
    "country_4",   "Country_41", "country_3x", "countr",    "cou",     "ccountry4",
    "g4",          "g3x",        "G41",        "sanmarino", "niederl", "sanmar",
    "niederlande", "\\41.tp",    "\\34.tga",   "\\4",       "ggg",     "nnsan",
};

// One name or near-miss, on average every `spacing` bytes: frequent enough that even a small
// archive holds each kind several times.
std::uint64_t tokenSpacing(std::uint64_t size) {
    return std::clamp<std::uint64_t>(size / 64, 64, 8 * 1024);
}

// Every token once, in order, before chance takes over: even a small archive holds them all.
std::string_view pickToken(SeededRandom& random, std::size_t count) {
    if (count < kNames.size()) {
        return kNames[count];
    }
    if (count < kNames.size() + kNearMisses.size()) {
        return kNearMisses[count - kNames.size()];
    }
    return random.percent(60) ? kNames[random.below(kNames.size())]
                              : kNearMisses[random.below(kNearMisses.size())];
}

void writeRandomBytes(StreamingWriter& out, SeededRandom& random, std::uint64_t count) {
    constexpr std::uint64_t kChunk = 64 * 1024;
    while (count > 0) {
        std::size_t part = static_cast<std::size_t>(std::min(count, kChunk));
        random.fill(out.reserve(part), part);
        count -= part;
    }
}

}  // namespace

void writeArtArchive(const std::string& path, std::uint64_t size, std::uint32_t seed,
                     int archiveNumber, const std::string& tail) {
    StreamingWriter out(path);
    SeededRandom random(seed, 0xA000 + static_cast<std::uint64_t>(archiveNumber));
    const std::uint64_t body = size >= tail.size() * 4 ? size - tail.size() : size;
    const std::uint64_t spacing = tokenSpacing(size);
    std::uint64_t at = 0;
    for (std::size_t count = 0; at < body; ++count) {
        std::uint64_t gap = spacing / 2 + random.below(static_cast<std::uint32_t>(spacing));
        std::string_view token = pickToken(random, count);
        if (at + gap + token.size() > body) {
            writeRandomBytes(out, random, body - at);
            break;
        }
        writeRandomBytes(out, random, gap);
        out.write(token);
        at += gap + token.size();
    }
    if (body < size) {
        out.write(tail);
    }
    out.close();
}

}  // namespace samplegame
