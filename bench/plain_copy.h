#pragma once

#include <string>

#include "paired_runs.h"
#include "platform/file_system.h"

namespace bench {

// With PELLOX_BENCH_DURABLE_COPY=1 in the environment the copy puts each file on the disk once it
// is complete, as the programs put each new file on the disk before they rely on it: the two
// sides then pay for the same durability. Without it, the copy leaves its files to the cache.
bool copyPutsFilesOnDisk();

// What "dd bs=1M" does, through the same platform layer as the programs: the file read once and
// written once, in 1 MiB pieces, through a buffer of its own. Exits the benchmark on any failure.
void plainCopyFile(platform::FileSystem& files, const std::string& from, const std::string& to);

// The same for every file below `from`, into the folder `to`, which does not exist yet, through
// one buffer for all, as "tar | tar" does.
void plainCopyFolder(platform::FileSystem& files, const std::string& from, const std::string& to);

// What deleting the files below `folder` costs once they are on disk, as a program finds its
// input files: the folder is copied, the copy settled to disk, and its removal timed.
Timing timeDeletingOnceOnDisk(platform::FileSystem& files, const std::string& folder,
                              const std::string& scratch);

[[noreturn]] void fail(const std::string& what);

}  // namespace bench
