#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/status.h"

namespace platform {

// A flush handed to the worker, and later its outcome.
struct PendingFlush;

// Puts files on the disk on a thread of its own, one after the other in the order they are
// handed in, while the program writes its next files: the disk then takes the last files while
// the program is busy, instead of the program waiting for each batch in turn. Nothing counts on
// a flush until wait() has returned its outcome, so every durability point stays where it is.
class FlushWorker {
  public:
    // `flush` runs once, on the worker's thread; it must touch nothing but its file.
    static std::shared_ptr<PendingFlush> start(std::function<Status()> flush);
    // Waits until the flush has run and returns its outcome.
    static Status wait(PendingFlush& pending);
    // For a child made by fork(), which has none of its parent's threads: flushes started in it
    // get a worker of their own, and one its parent had started runs at its wait.
    static void forgetParentsWorker();
};

// What one file has handed to the worker, and how much of it is known to be on the disk.
class FileFlushes {
  public:
    // Hands `flush` of the first `written` bytes to the worker, unless one is under way.
    void start(std::uint64_t written, std::function<Status()> flush);
    // Waits for the flush under way, if any; its failure becomes `status`, unless that is a
    // failure already: what was written may not be on the disk, and the file as a whole failed.
    void finish(Status& status);
    // Puts the first `written` bytes on the disk: waits for the flush under way, and flushes
    // once more unless it took them all. The outcome becomes `status` as finish() says.
    void sync(Status& status, std::uint64_t written, const std::function<Status()>& flush);

  private:
    std::shared_ptr<PendingFlush> underWay_;
    std::uint64_t underWayUpTo_ = 0;
    std::optional<std::uint64_t> onDiskUpTo_;
};

}  // namespace platform
