#include "shared/flush_worker.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

namespace {

struct Worker {
    std::mutex mutex;
    std::condition_variable queued;
    std::condition_variable done;
    std::deque<std::shared_ptr<PendingFlush>> queue;
};

// Made at the first flush and never ended: its thread waits for work for as long as the
// program runs, and the program's end takes it away. Never deleted, so that no thread is left
// with a worker destroyed under it at the program's end.
Worker* current = nullptr;

}  // namespace

struct PendingFlush {
    std::function<Status()> flush;
    Worker* worker = nullptr;
    bool finished = false;
    Status outcome;
};

namespace {

void serve(Worker& worker) {
    for (;;) {
        std::shared_ptr<PendingFlush> next;
        {
            std::unique_lock<std::mutex> lock(worker.mutex);
            worker.queued.wait(lock, [&] { return !worker.queue.empty(); });
            next = std::move(worker.queue.front());
            worker.queue.pop_front();
        }
        const Status outcome = next->flush();
        {
            const std::lock_guard<std::mutex> lock(worker.mutex);
            next->outcome = outcome;
            next->finished = true;
        }
        worker.done.notify_all();
    }
}

}  // namespace

std::shared_ptr<PendingFlush> FlushWorker::start(std::function<Status()> flush) {
    auto pending = std::make_shared<PendingFlush>();
    pending->flush = std::move(flush);
    if (current == nullptr) {
        try {
            auto worker = std::make_unique<Worker>();
            std::thread(serve, std::ref(*worker)).detach();
            current = worker.release();
        } catch (const std::exception&) {
            return pending;  // no thread to be had: the flush runs at its wait
        }
    }
    pending->worker = current;
    {
        const std::lock_guard<std::mutex> lock(current->mutex);
        current->queue.push_back(pending);
    }
    current->queued.notify_one();
    return pending;
}

Status FlushWorker::wait(PendingFlush& pending) {
    if (pending.worker == nullptr || pending.worker != current) {
        // Never handed to a worker, or handed to a parent's, whose thread this process lacks.
        if (!pending.finished) {
            pending.outcome = pending.flush();
            pending.finished = true;
        }
        return pending.outcome;
    }
    std::unique_lock<std::mutex> lock(pending.worker->mutex);
    pending.worker->done.wait(lock, [&] { return pending.finished; });
    return pending.outcome;
}

void FileFlushes::start(std::uint64_t written, std::function<Status()> flush) {
    if (!underWay_) {
        underWayUpTo_ = written;
        underWay_ = FlushWorker::start(std::move(flush));
    }
}

void FileFlushes::finish(Status& status) {
    if (!underWay_) {
        return;
    }
    const Status flushed = FlushWorker::wait(*underWay_);
    underWay_.reset();
    if (!flushed && status.ok) {
        status = flushed;
    }
    if (flushed) {
        onDiskUpTo_ = underWayUpTo_;
    }
}

void FileFlushes::sync(Status& status, std::uint64_t written,
                       const std::function<Status()>& flush) {
    finish(status);
    if (!status.ok || onDiskUpTo_ == written) {
        return;
    }
    status = flush();
    if (status) {
        onDiskUpTo_ = written;
    }
}

void FlushWorker::forgetParentsWorker() {
    current = nullptr;  // its state is the parent's; the child leaves it alone
}

}  // namespace platform
