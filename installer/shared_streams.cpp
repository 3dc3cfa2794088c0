#include "installer/shared_streams.h"

namespace installer {

bool SharedInputStream::open(platform::FileSystem& files, const std::string& path,
                             std::string* why) {
    close();
    file_ = files.openForReading(path, why);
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
                              std::string* why) {
    close();
    file_ = files.openForWriting(path, why);
    if (file_ != nullptr) {
        lines_.emplace(*file_);
    }
    return file_ != nullptr;
}

platform::Status SharedOutputStream::close() {
    platform::Status status;
    if (lines_) {
        status = lines_->finishOnDisk();
    }
    discard();
    return status;
}

void SharedOutputStream::discard() {
    lines_.reset();
    file_.reset();
}

}  // namespace installer
