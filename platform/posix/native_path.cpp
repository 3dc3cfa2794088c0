/*
 * Copies a path with each '\' turned into '/', leaving other characters alone.
 */
#include "posix/native_path.h"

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

}  // namespace platform::posix
