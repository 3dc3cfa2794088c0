#include "posix/posix_console.h"

#include <cerrno>

#include <unistd.h>

namespace platform::posix {

void writeAll(int descriptor, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;  // a closed console loses the text, as on Windows
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void PosixConsole::write(std::string_view text) {
    writeAll(STDOUT_FILENO, text);
}

void PosixConsole::writeError(std::string_view text) {
    writeAll(STDERR_FILENO, text);
}

bool PosixConsole::readLine(std::string& line) {
    // Byte by byte: nothing beyond the line end is taken from standard input, which a child
    // started later may still want to read.
    line.clear();
    bool gotAny = false;
    for (;;) {
        char c = 0;
        const ssize_t got = ::read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return gotAny;
        }
        gotAny = true;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return true;
        }
        line.push_back(c);
    }
}

void PosixConsole::showMessage(const std::string& text, MessageKind /*kind*/) {
    writeAll(STDERR_FILENO, text);
    writeAll(STDERR_FILENO, "\r\n");
}

}  // namespace platform::posix
