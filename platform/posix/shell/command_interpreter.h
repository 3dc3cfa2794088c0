#pragma once

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"
#include "posix/shell/shell_host.h"

namespace platform::posix {

// The command lines the programs hand to the Windows command interpreter, carried out over our
// own file system and console with that interpreter's short messages. It knows exactly what
// the programs issue: "md PATH", "move FILE TARGET", "del PATH" (a file, or a wildcard in its
// last part with /Q, and /F for read-only files), "rmdir PATH", "pause", "ping -n N HOST" as a
// pause, and a program in the current folder (the whole line may stand in one pair of double
// quotes). '\' separates folders; a trailing " >nul" drops the output. Any other form fails
// with exit code 1 and does nothing.
class CommandInterpreter {
  public:
    CommandInterpreter(FileSystem& files, Console& console, ShellHost& host);

    // The command's exit code: 0 on success, 1 on any failure.
    int run(const std::string& commandLine);

  private:
    int dispatch(const std::vector<std::string>& words, Console& console);
    int makeFolder(const std::vector<std::string>& words, Console& console);
    int move(const std::vector<std::string>& words, Console& console);
    int remove(const std::vector<std::string>& words, Console& console);
    int removeMatching(const std::string& folder, const std::string& pattern, bool force,
                       Console& console);
    bool deleteOne(const std::string& path, bool force, Console& console);
    int removeFolder(const std::vector<std::string>& words, Console& console);
    int pause(Console& console);
    int ping(const std::vector<std::string>& words);
    int runProgram(const std::vector<std::string>& words, Console& console);

    FileSystem& files_;
    Console& console_;
    ShellHost& host_;
};

}  // namespace platform::posix
