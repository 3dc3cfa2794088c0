#pragma once

#include <map>
#include <string>
#include <vector>

// Builders of country file text for the tests: sections of numbered fields whose lines are all
// different ("field1", "field2", ...), with chosen lines set to chosen values.
namespace country_text {

using Lines = std::vector<std::string>;
using Overrides = std::map<int, std::string>;

inline Lines section(const std::string& openingLine, int length, const Overrides& overrides) {
    Lines lines{openingLine};
    for (int i = 1; i <= length; ++i) {
        const auto found = overrides.find(i);
        lines.push_back(found != overrides.end() ? found->second : "field" + std::to_string(i));
    }
    return lines;
}

// A club section: 115 lines after the opening line, so some follow lines 109 and 111.
inline Lines club(int number, const Overrides& overrides) {
    return section("%INDEX%CLUB" + std::to_string(number), 115, overrides);
}

// A player section: 110 lines after the opening line, so some follow line 108.
inline Lines player(const Overrides& overrides) {
    return section("%INDEX%PLAYER", 110, overrides);
}

inline Lines join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Every line followed by the given line end (the rewriter writes CR LF).
inline std::string text(const Lines& lines, const std::string& lineEnd = "\r\n") {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + lineEnd;
    }
    return bytes;
}

}  // namespace country_text
