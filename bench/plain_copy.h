#pragma once

#include <string>

#include "paired_runs.h"
#include "platform/file_system.h"

namespace bench {

// How the copy puts its files on the disk, from PELLOX_BENCH_DURABLE_COPY in the environment:
//   unset     left to the cache;
//   1         each file put on the disk as soon as it is complete, before the next one starts;
//   batched   the floor a program with the same durability can reach: every file written, its
//             writeback started as it is complete, then all of them and their folders flushed
//             at the end. A program must have each new file on the disk before the journal's
//             mark that relies on it, not each one before the next file starts.
enum class CopyDurability { cache, eachFile, batched };
CopyDurability copyDurability();
// What the copy of the figures' heading does, in a few words.
const char* copyDurabilityText();

// What "dd bs=1M" does, through the same platform layer as the programs: the file read once and
// written once, in 1 MiB pieces, through a buffer of its own. Exits the benchmark on any failure.
// Batched, it is one file flushed at its end, and its folder.
void plainCopyFile(platform::FileSystem& files, const std::string& from, const std::string& to);

// The same for every file below `from`, into the folder `to`, which does not exist yet, through
// one buffer for all, as "tar | tar" does.
void plainCopyFolder(platform::FileSystem& files, const std::string& from, const std::string& to);

// A copy of the folder `from` into `to`, which does not exist yet, left on the disk whatever
// PELLOX_BENCH_DURABLE_COPY says: a round's preparation, so that no side of the round meets
// file data that the preparation left unwritten (Windows offers programs no call that writes
// out the whole cache).
void settledCopyOfFolder(platform::FileSystem& files, const std::string& from,
                         const std::string& to);

// Whether the folder copies write over the files they copy (PELLOX_BENCH_COPY_OVER=1): each
// copy beside its original until all are written (and, durable, on the disk), then each takes its
// original's name and the folders are flushed. The end is the same folder with its files replaced,
// as a program that rewrites them in place leaves it, and their old blocks are freed as the
// program's are. Unset, the copies go into a new folder and free nothing.
bool copyWritesOver();

// The same for every file below `folder`, written over itself as copyWritesOver() says.
void plainCopyFolderOver(platform::FileSystem& files, const std::string& folder);

// What deleting the files below `folder` costs once they are on disk, as a program finds its
// input files: the folder is copied, the copy settled to disk, and its removal timed.
Timing timeDeletingOnceOnDisk(platform::FileSystem& files, const std::string& folder,
                              const std::string& scratch);

[[noreturn]] void fail(const std::string& what);

}  // namespace bench
