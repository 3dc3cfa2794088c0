/*
 * Generates two text files about the same numbered countries: a list with random figures that
 * depend on the seed, and a script that comes out the same on each call. Both take names from
 * countryName(), except where the swap pair gets fixed codes or English names.
 */
#include <string>

#include "samplegame/country_names.h"
#include "samplegame/generator_parts.h"
#include "samplegame/seeded_random.h"
#include "samplegame/streaming_writer.h"

namespace samplegame {

namespace {

// Takes the first three ASCII letters in upper case and skips other bytes: "\xC4gypten" gives GYP.
// Clearing bit 0x20 is what raises a small letter. Codes can repeat, as Niger and Nigeria both
// give NIG.
std::string shortCode(int country) {
    if (country == kNetherlands) {
        return "NED";
    }
    if (country == kSanMarino) {
        return "SMR";
    }
    std::string code;
    for (char c : countryName(country)) {
        if (code.size() < 3 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            code += static_cast<char>(c & ~0x20);
        }
    }
    return code;
}

}  // namespace

// Six lines per country, numbers 1 to 206 in order: name, code, continent, reputation,
// population in thousands, flag.
void writeCountryList(const std::string& path, std::uint32_t seed) {
    StreamingWriter out(path);
    SeededRandom random(seed, 0xC0);
    for (int country = 1; country <= kCountryCount; ++country) {
        out.line(countryName(country));
        out.line(shortCode(country));
        out.line(std::to_string(1 + random.below(6)));
        out.line(std::to_string(1 + random.below(20)));
        out.line(std::to_string(30 + random.below(90000)));
        out.line(random.percent(10) ? "1" : "0");
    }
    out.close();
}

void writeResultsScript(const std::string& path) {
    StreamingWriter out(path);
    out.line("// results of the national sides, by country number");
    out.line("BEGIN_COUNTRIES");
    for (int country = 1; country <= kCountryCount; ++country) {
        if (country == kNetherlands) {
            out.line("34 ; Netherlands\t1");
        } else if (country == kSanMarino) {
            out.line("41 ; San_Marino");
        } else {
            // Blanks become underscores, so country 32 gives "32 ; Costa_Rica"; numbers divisible
            // by 9 also get a tab and a 1.
            std::string name = countryName(country);
            for (char& c : name) {
                if (c == ' ') {
                    c = '_';
                }
            }
            out.line(std::to_string(country) + " ; " + name + (country % 9 == 0 ? "\t1" : ""));
        }
    }
    out.line("END_COUNTRIES");
    out.line("");
    // Both numbers of the pair appear again outside the country block, in a comment and in a group
    // line.
    out.line("// 34 ; Netherlands and 41 ; San_Marino meet in group 7");
    out.line("GROUP 7 ; 34, 41, 12, 88");
    out.close();
}

}  // namespace samplegame
