/*
 * Pins down which names wildcardMatches accepts for patterns with '*' and '?', and how
 * lessIgnoringCase orders names when handed to std::sort.
 */
#include "posix/wildcard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using platform::posix::wildcardMatches;

TEST(Wildcard, MatchesLikeTheWindowsFolderSearch) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // The pattern must cover the whole name, so "savx" fails "*.sav". '*' may take nothing, '?'
    // needs one character, and "*.*" accepts even a name without a dot.
    const Case cases[] = {
        {"Country*.sav", "country34.sav", true},
        {"Country*.sav", "COUNTRY.SAV", true},
        {"Country*.sav", "Country1.sav.new", false},
        {"Country*.sav", "Country1.savx", false},
        {"Country*.sav", "Count.sav", false},
        {"*.sav", "a.b.c.sav", true},
        {"*.*", "noextension", true},
        {"*.*", "x.y", true},
        {"*", "", true},
        {"?.txt", "a.txt", true},
        {"?.txt", ".txt", false},
        {"?.txt", "ab.txt", false},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYcZ", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wildcardMatches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    }
}

TEST(Wildcard, ListingOrderIgnoresCase) {
    std::vector<std::string> names = {"b.sav", "Country2.sav", "A.sav", "country10.sav", "_x"};
    std::sort(names.begin(), names.end(), platform::posix::lessIgnoringCase);
    // Digits compare as characters, so "country10" precedes "Country2". In ASCII '_' lies between
    // 'Z' and 'a'; its last place means letters compare as upper case.
    EXPECT_EQ(names,
              (std::vector<std::string>{"A.sav", "b.sav", "country10.sav", "Country2.sav", "_x"}));
}

}  // namespace
