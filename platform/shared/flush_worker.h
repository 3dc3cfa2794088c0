#pragma once

#include <functional>
#include <memory>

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

}  // namespace platform
