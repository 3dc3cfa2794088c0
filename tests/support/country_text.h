#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Builders of country file text for the tests: sections of numbered fields whose lines are all
// different ("field1", "field2", ...), with chosen lines set to chosen values.
namespace country_text {

using Lines = std::vector<std::string>;
using Overrides = std::map<int, std::string>;

// Every field not overridden reads `field` when one is given: short sections, many of which
// fill a file larger than the rewriter's buffers.
inline Lines section(const std::string& openingLine, int length, const Overrides& overrides,
                     const std::string& field = {}) {
    Lines lines{openingLine};
    for (int i = 1; i <= length; ++i) {
        const auto found = overrides.find(i);
        lines.push_back(found != overrides.end() ? found->second
                        : field.empty()          ? "field" + std::to_string(i)
                                                 : field);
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

// Every line followed by CR LF, but every `every`-th one (counted from `first`) by a bare LF.
inline std::string textWithBareLineFeeds(const Lines& lines, std::size_t first, std::size_t every) {
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i] + (i % every == first ? "\n" : "\r\n");
    }
    return bytes;
}

// Where two long texts first differ, for a short failure message ("same" when they do not).
inline std::string firstDifference(const std::string& actual, const std::string& expected) {
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    if (at == actual.size() && at == expected.size()) {
        return "same";
    }
    return "differ from byte " + std::to_string(at) + ": \"" + actual.substr(at, 30) +
           "\" instead of \"" + expected.substr(at, 30) + "\"";
}

// Over all shifts from 0 to `span` - 1, `check` gets the same file begun by a line of `shift`
// bytes: in files larger than the rewriter's buffers, a buffer boundary then falls on every byte
// of a stretch of `span` bytes. Stops at the first shift that fails.
template <class Check>
void forEveryShift(std::size_t span, Check check) {
    for (std::size_t shift = 0; shift < span && !::testing::Test::HasFailure(); ++shift) {
        check(std::string(shift, 'f') + "\r\n", shift);
    }
}

}  // namespace country_text
