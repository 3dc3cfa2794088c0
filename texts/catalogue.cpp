/*
 * Finds a text in the table of a language, with English standing in for whatever is not German,
 * and fills its named placeholders. Both tables are built together on the first lookup; the
 * player's language is asked for once and then kept for the whole run.
 */
#include "texts/catalogue.h"

#include "texts/catalogue_tables.h"

namespace texts {
namespace {

const Table& tableOf(platform::Language language) {
    static const Table english = englishTable();
    static const Table german = germanTable();
    return language == platform::Language::german ? german : english;
}

}  // namespace

const char* textIn(platform::Language language, Text text) {
    return tableOf(language)[static_cast<std::size_t>(text)];
}

const char* say(Text text) {
    static const platform::Language language = platform::playerLanguage();
    return textIn(language, text);
}

std::string say(Text text,
                std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    const std::string_view pattern = say(text);
    std::string filled;
    // With a=1 alone, "{a}-{b}" gives "1-": an unknown name vanishes. Values are not searched for
    // braces themselves.
    for (std::size_t at = 0; at < pattern.size();) {
        const std::size_t open = pattern.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        // Without a complete pair of braces ahead, the rest is copied as it stands.
        if (close == std::string_view::npos) {
            filled.append(pattern.substr(at));
            break;
        }
        filled.append(pattern.substr(at, open - at));
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        for (const auto& [key, value] : values) {
            if (key == name) {
                filled.append(value);
            }
        }
        at = close + 1;
    }
    return filled;
}

}  // namespace texts
