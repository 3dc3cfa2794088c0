#pragma once

#include <string>
#include <string_view>

namespace test_support {

// Our console texts are wrapped at blanks within the console's width: a text searched for in
// what a program wrote is searched for in its lines joined again, each line end as one blank.
inline std::string flat(std::string_view text) {
    std::string joined;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            joined += ' ';
            ++at;
        } else {
            joined += text[at];
        }
    }
    return joined;
}

}  // namespace test_support
