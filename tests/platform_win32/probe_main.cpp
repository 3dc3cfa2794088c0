// A child for the Win32 layer's tests: each mode shows one thing the layer must get right.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"

int main(int argc, char** argv) {
    platform::Platform& os = platform::realPlatform();
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "args") {
        for (int i = 2; i < argc; ++i) {
            os.console.write("<" + std::string(argv[i]) + ">");
        }
        return 0;
    }
    if (mode == "exit") {
        return std::atoi(argv[2]);
    }
    if (mode == "closed-console") {
        // What Windows makes of a process whose console window was closed.
        ExitProcess(0xC000013A);
    }
    if (mode == "console") {
        os.console.writeLine("one");
        os.console.write("two\n");
        os.console.writeError("bad\r\n");
        return 0;
    }
    if (mode == "lines") {
        std::string line;
        while (os.console.readLine(line)) {
            os.console.write("[" + line + "]");
        }
        return 0;
    }
    if (mode == "folder") {
        os.console.write(os.processes.ownExecutableFolder());
        return 0;
    }
    if (mode == "command") {
        // Output written before the command must show before the command's own.
        os.console.write("before ");
        int code = os.processes.runCommand(argv[2]);
        os.console.write(" after " + std::to_string(code));
        return 0;
    }
    if (mode == "new-console") {
        const platform::ConsoleProgramEnd end =
            os.processes.runInNewConsoleAndWait(argv[2], argv[3]);
        os.console.write(end.start.ok ? "started, exit code " + std::to_string(end.exitCode)
                                      : "failed: " + end.start.why);
        return 0;
    }
    if (mode == "touch-later") {
        // Slow enough that a parent which did not wait would miss the file.
        Sleep(700);
    }
    if (mode == "touch" || mode == "touch-later") {
        std::string why;
        auto file = os.files.openForWriting(argv[2], &why);
        return file != nullptr && file->close().ok ? 0 : 1;
    }
    if (mode == "memory") {
        // Filled, so every page of it is really in memory.
        std::string block(std::strtoul(argv[2], nullptr, 10) << 20, 'x');
        return block.find('y') == std::string::npos ? 0 : 1;
    }
    if (mode == "hold-lock") {
        // Holds the lock until it is killed.
        const platform::LockAttempt held = os.files.lockExclusively(argv[2]);
        if (held.lock == nullptr) {
            return 1;
        }
        Sleep(INFINITE);
    }
    os.console.writeError("unknown mode\r\n");
    return 2;
}
