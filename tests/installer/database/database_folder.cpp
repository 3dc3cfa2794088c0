/*
 * Builds the country files that the database step is tested on, as lists of lines that a caller
 * then encodes with the line end it wants. Numbers 34 and 41 get a competition part with a pair
 * code, the others a plain body. All paths are relative to the current folder.
 */
#include "database_folder.h"

#include <filesystem>

#include "tests/support/file_contents.h"

#include <algorithm>

namespace database_tests {

std::string withLf(const Lines& lines) {
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The separator goes before a line, so "a" and "b" give "a\nb" and an empty list gives an
        // empty string.
        bytes += (i == 0 ? "" : "\n") + lines[i];
    }
    return bytes;
}

std::string withCrLf(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

namespace {

void addPlayer(Lines& lines, bool swept) {
    // Six filler lines put the two country numbers at positions 7 and 8 after the opening line.
    lines.insert(lines.end(), {"%INDEX%PLAYER", "1", "2", "3", "4", "5", "6"});
    lines.push_back(swept ? "41" : "34");
    lines.push_back(swept ? "34" : "41");
    lines.push_back("%INDEXEND%PLAYER");
}

}  // namespace

Lines countryLines(int n, bool swept) {
    Lines lines{"country " + std::to_string(n)};
    addPlayer(lines, swept);
    lines.push_back("34");
    return lines;
}

Lines pairCountryLines(int origin, const std::string& pairCode, bool swept) {
    Lines lines{"from " + std::to_string(origin), "%INDEX%COMPETITIONPART", pairCode + "01",
                "%INDEXEND%COMPETITIONPART"};
    addPlayer(lines, swept);
    return lines;
}

void makeDatabaseFolders() {
    std::filesystem::create_directories("database/bak");
}

void writeCountryFiles(std::string (*encode)(const Lines&), const std::vector<int>& only) {
    for (int n = 1; n <= 206; ++n) {
        // An empty list selects all 206 files.
        if (!only.empty() && std::find(only.begin(), only.end(), n) == only.end()) {
            continue;
        }
        const Lines lines = n == 34   ? pairCountryLines(34, "22", false)
                            : n == 41 ? pairCountryLines(41, "29", false)
                                      : countryLines(n, false);
        testsupport::writeFile("database/country" + std::to_string(n) + ".sav", encode(lines));
    }
}

}  // namespace database_tests
