/*
 * Compares names with search patterns and orders them, in both cases with letters folded to upper
 * case. wildcardMatches tries the whole pattern first and falls back to a shortened one for names
 * without a dot.
 */
#include "posix/wildcard.h"

#include <cctype>

namespace platform::posix {

namespace {

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool matchFrom(const std::string& pattern, std::size_t p, const std::string& name, std::size_t n) {
    // Iterative matching with one backtrack point for the last '*': linear enough for names.
    std::size_t starPattern = std::string::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || upper(pattern[p]) == upper(name[n]))) {
            ++p;
            ++n;
        } else if (starPattern != std::string::npos) {
            // Lets the last '*' swallow one more character and tries again: with a*c and abcc, the
            // c first matches at index 2, a character of the name is left over, and the retry
            // matches at index 3.
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace

bool wildcardMatches(const std::string& pattern, const std::string& name) {
    if (matchFrom(pattern, 0, name, 0)) {
        return true;
    }
    const std::size_t size = pattern.size();
    if (size >= 2 && pattern.compare(size - 2, 2, ".*") == 0 &&
        name.find('.') == std::string::npos) {
        // *.* fails on README for want of a dot, then matches as a plain *.
        return matchFrom(pattern.substr(0, size - 2), 0, name, 0);
    }
    return false;
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const char x = upper(a[i]);
        const char y = upper(b[i]);
        if (x != y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    // Names that differ only in case still get a fixed order instead of counting as equal: Abc
    // comes before abc.
    return a < b;
}

}  // namespace platform::posix
