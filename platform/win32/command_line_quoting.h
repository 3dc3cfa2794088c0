#pragma once

#include <string>
#include <vector>

namespace platform::win32 {

// One argument written so that the C runtime's command-line parser gives it back unchanged:
// blanks, tabs and double quotes inside it, and backslashes before a quote, survive.
std::string quoteArgument(const std::string& argument);

// A command line for CreateProcessA: the program in double quotes, then each argument quoted.
std::string buildCommandLine(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace platform::win32
