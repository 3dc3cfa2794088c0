#pragma once

#include <string>
#include <string_view>

namespace platform {

// What a message box tells of: its icon says so at a glance.
enum class MessageKind { information, warning, error };

// The console's three standard streams, in binary mode on both builds: a line end is carriage
// return and line feed, written by writeLine. Texts are UTF-8; on Windows a console shows them
// in its own characters, and a file receives them in the ANSI code page, as Windows programs
// write files (plain ASCII goes out unchanged everywhere).
class Console {
  public:
    virtual ~Console() = default;

    // Standard output is not held back: every write shows at once.
    virtual void write(std::string_view text) = 0;
    void writeLine(std::string_view text) {
        write(text);
        write("\r\n");
    }
    virtual void writeError(std::string_view text) = 0;
    // Reads one line from standard input; false at its end.
    virtual bool readLine(std::string& line) = 0;
    // A modal message with one OK button and the icon of its kind; returns when the user
    // confirms.
    virtual void showMessage(const std::string& text, MessageKind kind) = 0;
    // The console window's title, saying what runs. Only a window has one: standard output is
    // never written, and where there is no window (Linux) nothing happens.
    virtual void setTitle(const std::string& title) { (void)title; }
};

}  // namespace platform
