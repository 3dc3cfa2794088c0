/*
 * Finds the path of the running program and splits it into folder and bare name. The two splitting
 * functions work on the text alone, so they accept any path and never touch the disk.
 */
#include "win32/own_executable.h"

#include <windows.h>

#include <cctype>
#include <vector>

#include "win32/wide_text.h"

namespace platform::win32 {

std::string ownExecutablePath() {
    // The buffer grows until the whole path fits: a deep game folder may exceed MAX_PATH.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        // A path that does not fit is cut and the buffer's size returned, so only a smaller length
        // proves it whole. A path of 300 characters fills 260, then fits in 520.
        if (length < buffer.size()) {
            return toUtf8(std::wstring_view(buffer.data(), length));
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
    // A name that is just ".exe" is kept, so the result is not empty. Only the copied extension is
    // lower-cased: "Setup.EXE" gives "Setup".
    if (name.size() > 4) {
        std::string extension = name.substr(name.size() - 4);
        for (char& c : extension) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (extension == ".exe") {
            name.resize(name.size() - 4);
        }
    }
    return name;
}

}  // namespace platform::win32
