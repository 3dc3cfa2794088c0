#pragma once

#include "platform/console.h"

namespace platform::posix {

// The standard streams through their descriptors, without any buffer in between: a progress
// dot shows the moment it is written, and output never waits behind a child's output.
class PosixConsole : public Console {
  public:
    void write(std::string_view text) override;
    void writeError(std::string_view text) override;
    bool readLine(std::string& line) override;
    // No windows on Linux: the message goes to standard error.
    void showMessage(const std::string& text, MessageKind kind) override;
};

// Writes all of `text` to a descriptor, retrying after signals and short writes.
void writeAll(int descriptor, std::string_view text);

}  // namespace platform::posix
