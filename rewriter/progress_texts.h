#pragma once

#include <string>

namespace rewriter {

// The file's name followed by " ...".
inline std::string FileStartText(const std::string& fileName) {
    return fileName + " ...";
}

// CR, the file's name, ": ", the number of changed players; five blanks clear what is left of
// the start text's three dots.
inline std::string FileResultText(const std::string& fileName, long long changedPlayers) {
    return "\r" + fileName + ": " + std::to_string(changedPlayers) + "     ";
}

}  // namespace rewriter
