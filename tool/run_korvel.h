#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace korvel {

// The whole run over the current folder: banner, one line per country file, the prompt, and
// the wait for Enter unless the first argument is "-run". The prompt and the wait end every run,
// a failed or refused one too, so that a window the player started stays open to be read; with
// "-run" a run that an I/O error ended writes no prompt.
// Changes all country files or none.
// Returns the exit code (the values of exitstatus::ExitStatus): 0 after a complete run; 1 after
// an I/O error, whose description and what to do then stand on standard error; 3 when another
// run holds the folder (nothing changed); 4 when it found an interrupted run and finished or
// cleared that instead (a message says which), rewriting nothing again.
int RunKorvel(platform::Platform& platform, const std::vector<std::string>& arguments);

}  // namespace korvel
