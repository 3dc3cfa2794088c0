#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"
#include "posix/command_interpreter.h"

namespace platform::posix {

// Runs a batch file through the command interpreter. It understands what our batch files use:
// "@" before a command, "echo off", ":label", "goto label" (":eof" ends), "rem",
// "set NAME=VALUE", "set /a NAME+=N" (also -=, *= and =, with a number or a variable),
// %NAME% (and %ERRORLEVEL%), "if [not] exist PATH COMMAND",
// "if [not] A equ|neq|lss|leq|gtr|geq B COMMAND" (numbers where both are numbers),
// "if [not] A==B COMMAND", "exit [/b] [N]"; every other line goes to the interpreter.
// Lines end with CR LF or LF; the last may lack its line end.
class BatchScript {
  public:
    BatchScript(CommandInterpreter& interpreter, FileSystem& files, Console& console);

    // Reads the whole file first (so deleting itself at its end does no harm) and runs it;
    // the exit code of the last command, or 1 when the file cannot be read.
    int runFile(const std::string& path);
    int runLines(const std::vector<std::string>& lines);

  private:
    std::string expand(const std::string& line) const;
    // Runs one statement; sets `jumpTo` for a goto, `finished` for an exit.
    void execute(std::string_view statement, const std::vector<std::string>& lines);
    void assign(std::string_view assignment);
    void calculate(std::string_view expression);
    void conditional(std::string_view rest, const std::vector<std::string>& lines);
    bool findLabel(const std::string& label, const std::vector<std::string>& lines,
                   std::size_t& line) const;
    long long numberOf(const std::string& operand) const;

    CommandInterpreter& interpreter_;
    FileSystem& files_;
    Console& console_;
    std::map<std::string, std::string> variables_;  // keys in upper case
    std::string path_;
    int exitCode_ = 0;
    std::size_t next_ = 0;
    bool finished_ = false;
};

}  // namespace platform::posix
