#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "texts/catalogue.h"
#include "texts/sentence.h"

namespace {

using platform::Language;
using texts::Text;

const Language kLanguages[] = {Language::english, Language::german};

std::vector<Text> everyText() {
    std::vector<Text> all;
    for (int each = 0; each < static_cast<int>(Text::count); ++each) {
        all.push_back(static_cast<Text>(each));
    }
    return all;
}

// Each placeholder's name, as often as it stands in the text.
std::multiset<std::string> placeholders(std::string_view text) {
    std::multiset<std::string> names;
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) {
            names.insert("unclosed");
            break;
        }
        names.insert(std::string(text.substr(open + 1, close - open - 1)));
    }
    return names;
}

// The text as a player reads it: each placeholder filled with a long, real value of its kind. A
// reason is the system's sentence, with its full stop, as reasonOf() gives it.
std::string filled(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '{') {
            const std::size_t close = text.find('}', at);
            const std::string_view name = text.substr(at + 1, close - at - 1);
            if (name == "code") {
                out += "0xC000013A";
            } else if (name == "reason") {
                out +=
                    "The process cannot access the file because it is being used by another "
                    "process.";
            } else if (name == "needed" || name == "free" || name == "count" || name == "seconds" ||
                       name == "bytes") {
                out += "1048576";
            } else {
                out += "database\\country34.sav";
            }
            at = close;
        } else {
            out += text[at];
        }
    }
    return out;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    lines.push_back(text.substr(start));
    return lines;
}

bool endsInANumber(const std::string& line) {
    const std::size_t blank = line.find_last_of(' ');
    const std::string last = blank == std::string::npos ? line : line.substr(blank + 1);
    return !last.empty() && last.find_first_not_of("0123456789") == std::string::npos;
}

// Characters, not bytes: the German texts are UTF-8.
std::size_t columns(std::string_view line) {
    std::size_t count = 0;
    for (const char c : line) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return count;
}

std::vector<std::string> sentencesOf(const std::string& text) {
    std::vector<std::string> sentences;
    std::string current;
    for (const char c : text) {
        current += c;
        if (c == '.' || c == ':' || c == ';') {
            const std::size_t first = current.find_first_not_of(" \r\n");
            if (first != std::string::npos && current.size() - first > 12) {
                sentences.push_back(current.substr(first));
            }
            current.clear();
        }
    }
    return sentences;
}

TEST(Catalogue, EachLanguageHasEveryTextWithTheSamePlaceholders) {
    for (const Text text : everyText()) {
        const char* english = texts::textIn(Language::english, text);
        const char* german = texts::textIn(Language::german, text);
        ASSERT_NE(english, nullptr) << "English lacks text " << static_cast<int>(text);
        ASSERT_NE(german, nullptr) << "German lacks text " << static_cast<int>(text);
        EXPECT_NE(std::string(english), "");
        EXPECT_NE(std::string(german), "");
        EXPECT_EQ(placeholders(english), placeholders(german)) << english << "\n" << german;
        // A translation never left in English.
        if (std::string_view(english).size() > 30) {
            EXPECT_NE(std::string(english), std::string(german)) << english;
        }
    }
}

TEST(Catalogue, NoTextHasADoubleFullStopADoubledInstructionOrALongLine) {
    for (const Language language : kLanguages) {
        for (const Text text : everyText()) {
            const std::string shown = filled(texts::textIn(language, text));
            EXPECT_EQ(shown.find(".."), std::string::npos) << shown;
            EXPECT_EQ(shown.find(".)."), std::string::npos) << shown;
            EXPECT_EQ(shown.find(" ."), std::string::npos) << shown;
            EXPECT_EQ(shown.find("  "), std::string::npos) << shown;
            // Compared as written, before values that hold full stops fill them.
            const std::vector<std::string> sentences = sentencesOf(texts::textIn(language, text));
            for (std::size_t one = 0; one < sentences.size(); ++one) {
                for (std::size_t other = one + 1; other < sentences.size(); ++other) {
                    EXPECT_NE(sentences[one], sentences[other]) << shown;
                }
            }
            for (const std::string& line : linesOf(texts::wrapped(shown))) {
                EXPECT_LE(columns(line), 79u) << line;
            }
            // Brackets and quotes closed, as a text cut or joined wrongly leaves them open.
            EXPECT_EQ(std::count(shown.begin(), shown.end(), '('),
                      std::count(shown.begin(), shown.end(), ')'))
                << shown;
            EXPECT_EQ(std::count(shown.begin(), shown.end(), '"') % 2, 0) << shown;
            // At whatever column a break falls, a number keeps the word after it: no line but
            // the last ends in one.
            for (std::size_t width = 20; width <= 79; ++width) {
                const std::vector<std::string> lines = linesOf(texts::wrapped(shown, width));
                for (std::size_t line = 0; line + 1 < lines.size(); ++line) {
                    EXPECT_FALSE(endsInANumber(lines[line]))
                        << width << ": " << lines[line] << " / " << lines[line + 1];
                }
            }
        }
    }
}

// The words of a text as written, its placeholders left out, in lower case.
std::set<std::string> wordsOf(std::string_view text) {
    std::set<std::string> words;
    std::string word;
    bool inPlaceholder = false;
    for (const char c : std::string(text) + " ") {
        inPlaceholder = c == '{' || (inPlaceholder && c != '}');
        if (!inPlaceholder && std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

// A German text with English left in it, or one that calls the player "du", slips through the
// comparison with its English text when only a part of it was translated.
TEST(Catalogue, GermanTextsAreGermanAndSaySie) {
    const char* const notGerman[] = {"the", "and",   "is",    "not",    "of",     "it",    "its",
                                     "be",  "could", "with",  "then",   "to",     "du",    "dich",
                                     "dir", "dein",  "deine", "deinen", "deinem", "deiner"};
    for (const Text text : everyText()) {
        const char* german = texts::textIn(Language::german, text);
        const std::set<std::string> words = wordsOf(german);
        for (const char* word : notGerman) {
            EXPECT_EQ(words.count(word), 0u) << word << " in: " << german;
        }
    }
}

// What the player reads about a failure, built the one way, in both languages: once each, with
// the program to start named once.
TEST(Catalogue, AdviceForEveryCauseNamesTheProgramToStartOnce) {
    const platform::ErrorKind kinds[] = {
        platform::ErrorKind::none,          platform::ErrorKind::notFound,
        platform::ErrorKind::alreadyExists, platform::ErrorKind::notEmpty,
        platform::ErrorKind::readOnly,      platform::ErrorKind::inUse,
        platform::ErrorKind::diskFull,      platform::ErrorKind::accessDenied,
        platform::ErrorKind::folder,        platform::ErrorKind::other};
    const texts::Program programs[] = {texts::Program::installer, texts::Program::uninstaller,
                                       texts::Program::korvel};
    for (const platform::ErrorKind kind : kinds) {
        for (const texts::Program program : programs) {
            const std::string advice = texts::advice(kind, program);
            const std::string name = texts::programFile(program);
            const std::size_t first = advice.find(name);
            ASSERT_NE(first, std::string::npos) << advice;
            EXPECT_EQ(advice.find(name, first + 1), std::string::npos) << advice;
            EXPECT_EQ(advice.back(), '.') << advice;
        }
    }
}

}  // namespace
