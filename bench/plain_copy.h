#pragma once

#include <string>

#include "platform/file_system.h"

namespace bench {

// What "dd bs=1M" does, through the same platform layer as the programs: the file read once and
// written once, in 1 MiB pieces, through a buffer of its own. Exits the benchmark on any failure.
void plainCopyFile(platform::FileSystem& files, const std::string& from, const std::string& to);

// The same for every file below `from`, into the folder `to`, which does not exist yet, through
// one buffer for all, as "tar | tar" does.
void plainCopyFolder(platform::FileSystem& files, const std::string& from, const std::string& to);

[[noreturn]] void fail(const std::string& what);

}  // namespace bench
