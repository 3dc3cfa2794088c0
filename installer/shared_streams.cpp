/*
 * Opens, closes and reuses one input and one output stream for the steps of a run. An output file
 * ends in one of three ways: synced and closed, closed without a sync, or kept open in a list
 * until putOnDisk syncs and closes it. A line reader or writer works on the file beside it, so it
 * is made after the file and dropped before it.
 */
#include "installer/shared_streams.h"

namespace installer {

bool SharedInputStream::open(platform::FileSystem& files, const std::string& path,
                             platform::Status* failure) {
    close();
    file_ = files.openForReading(path, failure);
    if (file_ != nullptr) {
        lines_.emplace(*file_);
    }
    return file_ != nullptr;
}

void SharedInputStream::close() {
    lines_.reset();
    file_.reset();
}

bool SharedOutputStream::open(platform::FileSystem& files, const std::string& path,
                              platform::Status* failure) {
    // Every step closes its file and checks it; one still open was left by a step that failed,
    // and nothing counts on it.
    (void)close();
    // When this fails, the stream stays closed and `lines_` empty, so lines() must not be called.
    file_ = files.openForWriting(path, failure);
    if (file_ != nullptr) {
        path_ = path;
        lines_.emplace(*file_);
    }
    return file_ != nullptr;
}

platform::Status SharedOutputStream::close() {
    platform::Status status;
    if (lines_) {
        status = lines_->finishOnDisk();
    }
    lines_.reset();
    file_.reset();
    return status;
}

platform::Status SharedOutputStream::closeLeavingOnDisk() {
    if (!lines_) {
        return platform::Status::success();
    }
    const platform::Status written = lines_->finishLeavingOpen();
    lines_.reset();
    if (written) {
        // Only a file whose flush succeeded joins the list; a failed one is closed below and its
        // status returned.
        leftForDisk_.push_back({path_, std::move(file_)});
    }
    file_.reset();
    return written;
}

platform::Status SharedOutputStream::closeLeavingToCache() {
    platform::Status status;
    if (lines_) {
        status = lines_->finish();
    }
    lines_.reset();
    file_.reset();
    return status;
}

std::optional<FileNotOnDisk> SharedOutputStream::putOnDisk() {
    std::optional<FileNotOnDisk> failed;
    // Goes on after a failure so that no file stays open, but reports the first one. If sync and
    // close both fail for a file, the sync's reason is given.
    for (LeftForDisk& left : leftForDisk_) {
        const platform::Status synced = left.file->syncToDisk();
        const platform::Status closed = left.file->close();
        if (!failed && !(synced && closed)) {
            failed = FileNotOnDisk{left.path, synced ? closed : synced};
        }
    }
    leftForDisk_.clear();
    return failed;
}

void SharedOutputStream::discard() {
    lines_.reset();
    file_.reset();
    leftForDisk_.clear();
}

}  // namespace installer
