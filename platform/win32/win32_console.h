#pragma once

#include "platform/console.h"

namespace platform::win32 {

// The console of a Win32 program. Standard output and error are switched to binary mode when
// the console is made, so "\r\n" reaches the console unchanged and nothing is held back.
class Win32Console : public Console {
  public:
    Win32Console() = default;

    void write(std::string_view text) override;
    void writeError(std::string_view text) override;
    bool readLine(std::string& line) override;
    void showMessage(const std::string& text, MessageKind kind) override;
    void setTitle(const std::string& title) override;
};

}  // namespace platform::win32
