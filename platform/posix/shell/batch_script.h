#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"
#include "posix/shell/command_interpreter.h"

namespace platform::posix {

// Runs a batch file through the command interpreter. It knows what the uninstaller's batch file
// uses: "@" before a command, "echo off", ":label", "goto label", "set NAME=VALUE",
// "set /a NAME+=N", %NAME%, "if [not] exist PATH COMMAND" and "if [not] A geq B COMMAND"
// (numbers where both are numbers); every other line goes to the interpreter.
// Lines end with CR LF or LF; the last may lack its line end.
class BatchScript {
  public:
    BatchScript(CommandInterpreter& interpreter, FileSystem& files, Console& console);

    // Reads the whole file first (so deleting itself at its end does no harm) and runs it;
    // the exit code of the last command, or 1 when the file cannot be read.
    int runFile(const std::string& path);

  private:
    std::string expand(const std::string& line) const;
    // Runs one statement; moves `next_` for a goto, sets `finished_` when the batch must end.
    void execute(std::string_view statement, const std::vector<std::string>& lines);
    void assign(std::string_view assignment);
    void addTo(std::string_view expression);
    void conditional(std::string_view rest, const std::vector<std::string>& lines);
    bool findLabel(const std::string& label, const std::vector<std::string>& lines,
                   std::size_t& line) const;
    // Reports a line it cannot carry out; a goto without its label and an "if" it cannot read
    // also end the batch file, as with the Windows one.
    void fail(const std::string& message);

    CommandInterpreter& interpreter_;
    FileSystem& files_;
    Console& console_;
    std::map<std::string, std::string> variables_;  // keys in upper case
    int exitCode_ = 0;
    std::size_t next_ = 0;
    bool finished_ = false;
};

}  // namespace platform::posix
