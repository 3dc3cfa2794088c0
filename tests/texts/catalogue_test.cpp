#include <gtest/gtest.h>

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

// The text as a player reads it: each placeholder filled with a long, real value.
std::string filled(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '{') {
            const std::size_t close = text.find('}', at);
            out += text.substr(at + 1, close - at - 1) == "code" ? "0xC000013A"
                                                                 : "database\\country34.sav";
            at = close;
        } else {
            out += text[at];
        }
    }
    return out;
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
            const std::string lines = texts::wrapped(shown);
            std::size_t start = 0;
            for (std::size_t end = lines.find("\r\n"); start <= lines.size();
                 end = lines.find("\r\n", start)) {
                const std::string_view line = std::string_view(lines).substr(
                    start, end == std::string::npos ? std::string::npos : end - start);
                EXPECT_LE(columns(line), 79u) << line;
                if (end == std::string::npos) {
                    break;
                }
                start = end + 2;
            }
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
