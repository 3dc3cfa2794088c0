#include "texts/player_console.h"

#include "texts/sentence.h"

namespace texts {

void PlayerConsole::follow(std::string_view text) {
    const std::size_t lineEnd = text.find_last_of("\r\n");
    column_ = lineEnd == std::string_view::npos ? column_ + text.size() : text.size() - lineEnd - 1;
}

void PlayerConsole::write(std::string_view text) {
    follow(text);
    inner_.write(text);
}

void PlayerConsole::writeError(std::string_view text) {
    if (column_ == 0 && text.substr(0, 2) == "\r\n") {
        text.remove_prefix(2);
    }
    // The first line goes on after what stands on the console's line already.
    const std::string shown = wrapped(std::string(column_, ' ') + std::string(text));
    const std::string_view rest = std::string_view(shown).substr(column_);
    follow(rest);
    inner_.writeError(rest);
}

bool PlayerConsole::readLine(std::string& line) {
    column_ = 0;  // the player's Enter ended the line
    return inner_.readLine(line);
}

}  // namespace texts
