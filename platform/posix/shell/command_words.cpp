/*
 * Breaks command lines into words and offers the small text checks that go with them. splitWords
 * calls takeWord until it reports that nothing is left, and takeWord moves the caller's view past
 * what it has read. No state is kept between calls.
 */
#include "posix/shell/command_words.h"

#include <cctype>

namespace platform::posix {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (isBlank(text.front()) || text.front() == '\r')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

bool takeWord(std::string_view& rest, std::string& word) {
    word.clear();
    std::size_t i = 0;
    while (i < rest.size() && isBlank(rest[i])) {
        ++i;
    }
    if (i == rest.size()) {
        rest = {};
        return false;
    }
    // Quotes toggle rather than delimit, so a"b c"d is the one word ab cd, and an empty pair of
    // quotes still yields an empty word. Without a closing quote the word runs to the end of the
    // text.
    bool quoted = false;
    for (; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (isBlank(c) && !quoted) {
            break;
        } else {
            word.push_back(c);
        }
    }
    rest.remove_prefix(i);
    return true;
}

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    while (takeWord(text, word)) {
        words.push_back(word);
    }
    return words;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // toupper is undefined for negative values other than EOF, and bytes above 127 become
        // negative where char is signed, hence the cast.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string upperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

bool parseInteger(std::string_view text, long long& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) {
        return false;
    }
    long long result = 0;
    for (; i < text.size(); ++i) {
        // The size is tested before the multiplication: at most 100000000000000000 * 10 + 9 gets
        // through, which fits in a long long.
        if (text[i] < '0' || text[i] > '9' || result > 100000000000000000LL) {
            return false;
        }
        result = result * 10 + (text[i] - '0');
    }
    value = negative ? -result : result;
    return true;
}

}  // namespace platform::posix
