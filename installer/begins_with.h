#pragma once

#include <string_view>

namespace installer {

// The first characters of the line, as many as the text has, byte for byte; a shorter line
// never matches.
inline bool beginsWith(std::string_view line, std::string_view text) {
    return line.size() >= text.size() && line.substr(0, text.size()) == text;
}

}  // namespace installer
