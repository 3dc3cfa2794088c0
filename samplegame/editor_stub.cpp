// Stands in for the game's editor, which the installer starts at its end: says how it was
// started and ends at once.
#include <string>

#include "platform/platform.h"

int main(int argc, char** argv) {
    std::string line = "editor started with";
    for (int i = 1; i < argc; ++i) {
        line += " ";
        line += argv[i];
    }
    platform::realPlatform().console.writeLine(line);
    return 0;
}
