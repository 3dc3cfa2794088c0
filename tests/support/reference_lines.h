#pragma once

#include <string>
#include <vector>

namespace fuzzref {

// The lines of `bytes` as a plain loop sees them: LF ends a line, a CR directly before that LF
// belongs to the line end, a last line without LF counts, and no bytes means no lines.
inline std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n') {
            continue;
        }
        std::size_t end = i;
        if (end > start && bytes[end - 1] == '\r') {
            --end;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = i + 1;
    }
    if (start < bytes.size()) {
        lines.push_back(bytes.substr(start));
    }
    return lines;
}

// Every line followed by CR LF.
inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

// What reading and writing a file through the project's line handling makes of it.
inline std::string normalised(const std::string& bytes) {
    return joinLines(splitLines(bytes));
}

}  // namespace fuzzref
