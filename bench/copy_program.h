#pragma once

#include <optional>
#include <string>

namespace bench {

// The folder copies run as programs of their own, as the programs measured against them do: the
// benchmark starts its own executable with the arguments below, which makes the copy and ends.
// So the copy pays a program's start too (under Wine about 0.05 s, natively a millisecond).
//
//   --copy-folder FROM TO   plainCopyFolder
//   --copy-over FOLDER      plainCopyFolderOver

// When the arguments ask for a copy: makes it and returns the exit code; otherwise nothing, and
// the benchmark goes on.
std::optional<int> runAsCopyProgram(int argc, char** argv);

// Copies the folder `from` into `to` in a program of its own; where copyWritesOver(), `to`
// already holds a copy of `from`, which is written over itself. Exits the benchmark on failure.
void copyFolderInAProgram(const std::string& from, const std::string& to);

// The wall time of a start of that program with an empty folder to copy over, the median of
// five: what a program's start costs here. `folder` is made if need be.
double secondsOfAnEmptyCopyProgram(const std::string& folder);

}  // namespace bench
