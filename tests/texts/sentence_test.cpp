#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "texts/player_console.h"
#include "texts/sentence.h"

namespace {

TEST(Sentence, EndsTheSystemsReasonWithOneFullStop) {
    EXPECT_EQ(texts::endSentence("Access denied."), "Access denied.");
    EXPECT_EQ(texts::endSentence("Permission denied"), "Permission denied.");
    // Windows ends its texts with a line end.
    EXPECT_EQ(texts::endSentence("The disk is full.\r\n"), "The disk is full.");
    EXPECT_EQ(texts::endSentence("x.sav (Access denied.)"), "x.sav (Access denied.)");
    EXPECT_EQ(texts::endSentence("x.sav (Permission denied)"), "x.sav (Permission denied).");
    EXPECT_EQ(texts::endSentence(""), "");
}

TEST(Sentence, NamesTheFileTheFailureTheReasonThenTheFolderAndWhatToDo) {
    EXPECT_EQ(texts::sentence({"database\\countries.sav", "cannot be replaced", "Access denied.",
                               "Nothing was changed.", "Do this."}),
              "database\\countries.sav: cannot be replaced: Access denied.\r\n"
              "Nothing was changed. Do this.");
    EXPECT_EQ(texts::sentence({"art_02.bak", "is left over", "", "", ""}),
              "art_02.bak: is left over.");
    EXPECT_EQ(texts::sentence({"", "Not enough space.", "", "Nothing was changed.", ""}),
              "Not enough space.\r\nNothing was changed.");
}

// What the platform knows beyond the system's reason comes as data and is said from the
// catalogue: beside the reason in brackets, alone as the reason.
TEST(Sentence, SaysWhatThePlatformAddsInTheCataloguesWords) {
    struct Row {
        const char* why;
        platform::Detail detail;
        unsigned long systemCode;
        const char* said;
    };
    const Row rows[] = {
        {"Permission denied", platform::Detail::readOnly, 0,
         "Permission denied (the file is read-only)."},
        {"", platform::Detail::nothingWritten, 0, "nothing could be written."},
        {"", platform::Detail::unnamedSystemError, 1234, "system error 1234."},
        {"Access is denied.", platform::Detail::none, 0, "Access is denied."},
    };
    for (const Row& row : rows) {
        platform::Status failure =
            platform::Status::failure(row.why, platform::ErrorKind::other, row.detail);
        failure.systemCode = row.systemCode;
        EXPECT_EQ(texts::reasonOf(failure), row.said);
    }
}

TEST(Wrapped, BreaksAtBlanksWithinTheWidthAndKeepsLongWordsWhole) {
    EXPECT_EQ(texts::wrapped("one two three", 7), "one two\r\nthree");
    EXPECT_EQ(texts::wrapped("one two\r\nthree four", 10), "one two\r\nthree four");
    const std::string path(90, 'p');
    EXPECT_EQ(texts::wrapped("at " + path + " end", 79), "at\r\n" + path + "\r\nend");
    EXPECT_EQ(texts::wrapped("short", 79), "short");
}

// A number stays with the word after it: "about 6" at a line's end and "MB" on the next read
// as two things.
TEST(Wrapped, KeepsANumberWithTheWordAfterIt) {
    EXPECT_EQ(texts::wrapped("needs about 6 MB more", 14), "needs about\r\n6 MB more");
    EXPECT_EQ(texts::wrapped("needs about 6 MB more", 16), "needs about 6 MB\r\nmore");
    EXPECT_EQ(texts::wrapped("6 MB are free", 3), "6 MB\r\nare\r\nfree");
    EXPECT_EQ(texts::wrapped("after 5\r\nseconds", 7), "after 5\r\nseconds");
    EXPECT_EQ(texts::wrapped("ends with 12", 10), "ends with\r\n12");
}

class Recording : public platform::Console {
  public:
    void write(std::string_view text) override { output += text; }
    void writeError(std::string_view text) override { errors += text; }
    bool readLine(std::string&) override { return false; }
    void showMessage(const std::string&, platform::MessageKind) override {}
    std::string output;
    std::string errors;
};

// Standard output byte for byte; our errors wrapped, with no empty line at the top, and going on
// after what stands on the console's line already.
TEST(PlayerConsole, WrapsErrorsOnlyAndLeavesNoEmptyFirstLine) {
    Recording inner;
    texts::PlayerConsole console(inner);
    const std::string notice(100, 'n');
    console.writeError("\r\nfirst\r\n");
    console.write(notice + "\r\n");
    console.write("....");
    console.writeError("error2!!!\r\n" + std::string(70, 'a') + " " + std::string(20, 'b'));
    EXPECT_EQ(inner.output, notice + "\r\n....");
    EXPECT_EQ(inner.errors,
              "first\r\nerror2!!!\r\n" + std::string(70, 'a') + "\r\n" + std::string(20, 'b'));
}

TEST(PlayerConsole, ALineStartedOnTheConsoleCountsForTheFirstLinesWidth) {
    Recording inner;
    texts::PlayerConsole console(inner);
    console.write(std::string(75, '.'));
    console.writeError("error2!!! more");
    EXPECT_EQ(inner.errors, "error2!!!\r\nmore");
}

}  // namespace
