#include "posix/native_path.h"

#include <cstring>

namespace platform::posix {

std::string toNativePath(const std::string& path) {
    std::string native = path;
    for (char& c : native) {
        if (c == '\\') {
            c = '/';
        }
    }
    return native;
}

std::string reasonFor(int errorNumber) {
    return std::strerror(errorNumber);
}

}  // namespace platform::posix
