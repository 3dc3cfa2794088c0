/*
 * Prints a fixed text frame, whose width and edges are checked at compile time, followed by three
 * empty lines.
 */
#include "tool/banner.h"

#include <string_view>

namespace korvel {

namespace {

constexpr std::string_view kBanner[] = {
    "#################################################",
    "#        korvel - Brume                         #",
    "#                                               #",
    "#        made by the Pellox patch team          #",
    "#        keeps country 34's veterans playing    #",
    "#            Version 1.0 (05.02.06)             #",
    "#################################################",
};

// Evaluated by the static_assert below, so a line edited to 48 or 50 characters stops the build.
constexpr bool allFramedAt49() {
    for (std::string_view line : kBanner) {
        // The size test comes first, which keeps front() and back() off an empty line.
        if (line.size() != 49 || line.front() != '#' || line.back() != '#') {
            return false;
        }
    }
    return true;
}
static_assert(allFramedAt49(), "every banner line is 49 characters, framed by '#'");

}  // namespace

void WriteBanner(platform::Console& console) {
    for (std::string_view line : kBanner) {
        console.writeLine(line);
    }
    for (int i = 0; i < 3; ++i) {
        console.writeLine("");
    }
}

}  // namespace korvel
