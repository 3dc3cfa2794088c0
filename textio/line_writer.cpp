#include "textio/line_writer.h"

#include <algorithm>

namespace textio {

LineWriter::LineWriter(platform::OutputFile& file, std::size_t bufferSize)
    : file_(file),
      buffer_(bufferSize == 0 ? 1 : bufferSize),
      bufferSize_(bufferSize == 0 ? 1 : bufferSize),
      directWriteSize_(std::min(bufferSize_, std::max(bufferSize_ / 4, kLeastDirectWrite))) {}

void LineWriter::write(std::string_view bytes) {
    if (!lent_.empty()) {
        settleLent();
    }
    // A long run of unchanged lines goes to the file straight from the reader's buffer: copying
    // it costs more than the one more write for what is collected before it.
    if (bytes.size() >= directWriteSize_ || bytes.size() > bufferSize_ - used_) {
        flush();
        if (bytes.size() >= directWriteSize_) {
            file_.write(bytes.data(), bytes.size());
            return;
        }
    }
    copyBytes(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

void LineWriter::settleLent() {
    const std::string_view lent = lent_;
    lent_ = {};
    if (!lent.empty()) {
        write(lent);
    }
}

void LineWriter::flush() {
    settleLent();
    if (used_ > 0) {
        file_.write(buffer_.get(), used_);
        used_ = 0;
    }
}

platform::Status LineWriter::finish() {
    flush();
    return file_.close();
}

platform::Status LineWriter::finishLeavingOpen() {
    flush();
    if (file_.status()) {
        file_.startSyncToDisk();
    }
    return file_.status();
}

platform::Status LineWriter::finishOnDisk() {
    flush();
    const platform::Status synced = file_.status() ? file_.syncToDisk() : file_.status();
    const platform::Status closed = file_.close();
    // The close runs even after a failed sync, whose status is then the one returned.
    return synced ? closed : synced;
}

}  // namespace textio
