#pragma once

#include <string>
#include <string_view>

namespace installer {

// The first characters of the line, as many as the text has, byte for byte; a shorter line
// never matches.
inline bool beginsWith(const std::string& line, std::string_view text) {
    return line.size() >= text.size() && std::string_view(line).substr(0, text.size()) == text;
}

}  // namespace installer
