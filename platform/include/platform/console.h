#pragma once

#include <string>
#include <string_view>

namespace platform {

// The console's three standard streams, written unchanged in binary mode on both builds:
// a line end is carriage return and line feed, written by writeLine.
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
    // A modal message with one OK button; returns when the user confirms.
    virtual void showMessage(const std::string& text) = 0;
};

}  // namespace platform
