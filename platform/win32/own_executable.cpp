#include "win32/own_executable.h"

#include <windows.h>

#include <vector>

namespace platform::win32 {

std::string ownExecutablePath() {
    // The buffer grows until the whole path fits: a deep game folder may exceed MAX_PATH.
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        DWORD length =
            GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size()) {
            return std::string(buffer.data(), length);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string ownExecutableFolderOf(const std::string& executablePath) {
    std::size_t separator = executablePath.find_last_of("\\/");
    if (separator == std::string::npos) {
        return {};
    }
    return executablePath.substr(0, separator + 1);
}

std::string ownProgramNameOf(const std::string& executablePath) {
    std::size_t separator = executablePath.find_last_of("\\/");
    std::string name =
        separator == std::string::npos ? executablePath : executablePath.substr(separator + 1);
    if (name.size() > 4 &&
        CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name.c_str() + name.size() - 4, 4, ".exe",
                       4) == CSTR_EQUAL) {
        name.resize(name.size() - 4);
    }
    return name;
}

}  // namespace platform::win32
