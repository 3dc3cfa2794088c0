#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace texts {

// The console as the player reads it: what goes to standard error is ours (the programs' own
// error texts there are single short lines) and is wrapped at blanks within the 80-column
// console; a message that begins with a line end does not leave an empty line where nothing was
// written before it. Standard output passes unchanged, byte for byte.
class PlayerConsole : public platform::Console {
  public:
    explicit PlayerConsole(platform::Console& inner) : inner_(inner) {}

    void write(std::string_view text) override;
    void writeError(std::string_view text) override;
    bool readLine(std::string& line) override;
    void showMessage(const std::string& text, platform::MessageKind kind) override {
        inner_.showMessage(text, kind);
    }
    void setTitle(const std::string& title) override { inner_.setTitle(title); }

  private:
    void follow(std::string_view text);

    platform::Console& inner_;
    std::size_t column_ = 0;
};

}  // namespace texts
