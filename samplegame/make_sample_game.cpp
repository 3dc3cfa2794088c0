// Writes a sample game folder: make_sample_game FOLDER [--seed N] [--art-bytes N]
// [--database-bytes N] [--patch-art]
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include "samplegame/sample_game.h"

namespace {

int usage() {
    std::fputs(
        "usage: make_sample_game FOLDER [--seed N] [--art-bytes N] [--database-bytes N] "
        "[--patch-art]\n",
        stderr);
    return 2;
}

// stoull stops at the first character that is no digit, so the count it used is compared with the
// whole length: "12x" uses 2 of 3 and is refused. It would also take "-1" and wrap it around,
// hence the look at the first character. Text without digits or out of range throws and ends as
// false. `value` may have changed even when the result is false.
bool parseNumber(const char* text, std::uint64_t& value) {
    try {
        std::size_t used = 0;
        value = std::stoull(text, &used);
        return used == std::string(text).size() && text[0] != '-';
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    samplegame::Options options;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        std::uint64_t value = 0;
        if (argument == "--patch-art") {
            options.withPatchArtFiles = true;
        } else if (argument == "--seed" || argument == "--art-bytes" ||
                   argument == "--database-bytes") {
            // The bounds check has to come first: after the last argument argv holds a null
            // pointer, which parseNumber cannot take.
            if (i + 1 >= argc || !parseNumber(argv[i + 1], value)) {
                std::fprintf(stderr, "make_sample_game: %s needs a number\n", argument.c_str());
                return usage();
            }
            // Steps over the number, which would otherwise be taken for the folder on the next
            // turn.
            ++i;
            if (argument == "--seed") {
                options.seed = static_cast<std::uint32_t>(value);
            } else if (argument == "--art-bytes") {
                options.artArchiveBytes = value;
            } else {
                options.databaseBytes = value;
            }
        } else if (folder.empty() && argument.rfind("--", 0) != 0) {
            // Reached only while no folder is set, so a second folder or an unknown option ends in
            // the usage text.
            folder = argument;
        } else {
            return usage();
        }
    }
    if (folder.empty()) {
        return usage();
    }
    // A failed generation ends with 1 and a wrong command line with 2, so a calling script can
    // tell them apart.
    try {
        samplegame::generateGameFolder(folder, options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_sample_game: %s\n", error.what());
        return 1;
    }
    std::printf(
        "sample game folder %s: seed %u, art archives of %llu bytes, 206 country files%s%s\n",
        folder.c_str(), static_cast<unsigned>(options.seed),
        static_cast<unsigned long long>(options.artArchiveBytes),
        options.databaseBytes > 0 ? " (scaled to the requested database size)" : "",
        options.withPatchArtFiles ? ", with the patch's flags and badges" : "");
    return 0;
}
