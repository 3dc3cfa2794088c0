/*
 * Stands between a test and the real file system and turns chosen operations on chosen files into
 * failures. A test plans faults in a map keyed by path and fault; each overridden call looks its
 * path up there first, and returns the planned failure or goes on to the real layer. Read, write
 * and close faults strike only after a file is opened, so the opening calls wrap the real file in
 * an object that carries the plan. A wrapper copies what it needs, so later changes to the map do
 * not reach files already open.
 */
#include "tests/support/path_failing_file_system.h"

#include <algorithm>
#include <utility>

namespace testsupport {

namespace {

// Applied both when a fault is stored and when it is looked up, so the two spellings meet at one
// key. Letter case is left alone: names that differ in case are different keys.
std::string slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string windowsReason(PathFault fault) {
    switch (fault) {
        case PathFault::read:
            return "Data error (cyclic redundancy check).";
        case PathFault::write:
        case PathFault::close:
            return "There is not enough space on the disk.";
        default:
            return "Access is denied.";
    }
}

// Lets `left_` bytes through and then reports a failure in place of the end of the file. With 10
// bytes let through and a buffer of 8, the reads give 8, 2 and then 0, and only that last one sets
// `failed_`. A file that ends before the limit reads normally.
class FailingInputFile : public platform::InputFile {
  public:
    FailingInputFile(std::unique_ptr<platform::InputFile> real, std::uint64_t bytesFirst,
                     std::string why)
        : real_(std::move(real)), left_(bytesFirst), why_(std::move(why)) {}
    std::size_t read(char* buffer, std::size_t size) override {
        if (left_ == 0) {
            failed_ = true;
            return 0;
        }
        // The smaller value is taken in 64 bits before the cast, so a large limit is not cut short
        // where size_t is narrower.
        const std::size_t count =
            real_->read(buffer, static_cast<std::size_t>(std::min<std::uint64_t>(size, left_)));
        left_ -= count;
        return count;
    }
    platform::Status status() const override {
        return failed_ ? platform::Status::failure(why_) : real_->status();
    }

  private:
    std::unique_ptr<platform::InputFile> real_;
    std::uint64_t left_;
    std::string why_;
    bool failed_ = false;
};

// Either fault may be absent, shown by a null pointer. An empty `closeWhy_` then stands for no
// close fault, which works because fail() puts a default text in place of an empty reason.
class FailingOutputFile : public platform::OutputFile {
  public:
    FailingOutputFile(std::unique_ptr<platform::OutputFile> real,
                      const PathFailingFileSystem::Planned* write,
                      const PathFailingFileSystem::Planned* close)
        : real_(std::move(real)),
          writeFails_(write != nullptr),
          left_(write != nullptr ? write->bytesFirst : 0),
          writeWhy_(write != nullptr ? write->why : std::string()),
          closeWhy_(close != nullptr ? close->why : std::string()) {}
    bool write(const char* data, std::size_t size) override {
        if (failed_) {
            return false;
        }
        // A write that exactly fills the allowance still succeeds. With 10 bytes let through,
        // writes of 8 and 5 bytes put 8 and then 2 in the file, and the second returns false.
        if (writeFails_ && size > left_) {
            real_->write(data, static_cast<std::size_t>(left_));
            left_ = 0;
            failed_ = true;
            return false;
        }
        if (writeFails_) {
            left_ -= size;
        }
        return real_->write(data, size);
    }
    platform::Status status() const override {
        return failed_ ? platform::Status::failure(writeWhy_) : real_->status();
    }
    // After a failed write the sync reports that same failure and does not reach the real file.
    platform::Status syncToDisk() override { return failed_ ? status() : real_->syncToDisk(); }
    void startSyncToDisk() override { real_->startSyncToDisk(); }
    platform::Status close() override {
        // The real file is closed first, whatever is reported afterwards. An earlier write failure
        // takes precedence over a planned close failure, and that over the real result.
        const platform::Status closed = real_->close();
        if (failed_) {
            return status();
        }
        if (!closeWhy_.empty()) {
            return platform::Status::failure(closeWhy_);
        }
        return closed;
    }

  private:
    std::unique_ptr<platform::OutputFile> real_;
    bool writeFails_;
    std::uint64_t left_;
    std::string writeWhy_;
    std::string closeWhy_;
    bool failed_ = false;
};

}  // namespace

void PathFailingFileSystem::fail(const std::string& path, PathFault fault, std::uint64_t bytesFirst,
                                 const std::string& why) {
    // Planning the same fault again for a path replaces the earlier byte count and reason.
    faults_[{slashes(path), fault}] = Planned{bytesFirst, why.empty() ? windowsReason(fault) : why};
}

void PathFailingFileSystem::stopFailing(const std::string& path, PathFault fault) {
    faults_.erase({slashes(path), fault});
}

// The pointer leads into the map, so it holds only until that entry is erased; callers use it at
// once.
const PathFailingFileSystem::Planned* PathFailingFileSystem::planned(const std::string& path,
                                                                     PathFault fault) const {
    const auto found = faults_.find({slashes(path), fault});
    return found == faults_.end() ? nullptr : &found->second;
}

std::unique_ptr<platform::InputFile> PathFailingFileSystem::openForReading(
    const std::string& path, platform::Status* failure) {
    // A refused opening never reaches the real layer. `failure` may be null, when the caller wants
    // no reason.
    if (const Planned* refused = planned(path, PathFault::openForReading)) {
        if (failure != nullptr) {
            *failure = platform::Status::failure(refused->why);
        }
        return nullptr;
    }
    std::unique_ptr<platform::InputFile> file = real_.openForReading(path, failure);
    const Planned* read = planned(path, PathFault::read);
    if (file != nullptr && read != nullptr) {
        return std::make_unique<FailingInputFile>(std::move(file), read->bytesFirst, read->why);
    }
    return file;
}

std::unique_ptr<platform::OutputFile> PathFailingFileSystem::openForWriting(
    const std::string& path, platform::Status* failure) {
    // Refused before the real call, so a file already at this path is left untouched.
    if (const Planned* refused = planned(path, PathFault::openForWriting)) {
        if (failure != nullptr) {
            *failure = platform::Status::failure(refused->why);
        }
        return nullptr;
    }
    std::unique_ptr<platform::OutputFile> file = real_.openForWriting(path, failure);
    const Planned* write = planned(path, PathFault::write);
    const Planned* close = planned(path, PathFault::close);
    if (file != nullptr && (write != nullptr || close != nullptr)) {
        return std::make_unique<FailingOutputFile>(std::move(file), write, close);
    }
    return file;
}

platform::Look PathFailingFileSystem::lookAt(const std::string& path) {
    if (const Planned* refused = planned(path, PathFault::look)) {
        // The entry reads as nothing here, so only the failed status tells this apart from a file
        // that is absent.
        return {platform::Entry::nothing,
                platform::Status::failure(refused->why, platform::ErrorKind::accessDenied)};
    }
    return real_.lookAt(path);
}

platform::Status PathFailingFileSystem::renameFile(const std::string& from, const std::string& to) {
    // The source is checked before the target, so its reason is given when both have a fault.
    if (const Planned* refused = planned(from, PathFault::renameFrom)) {
        return platform::Status::failure(refused->why);
    }
    if (const Planned* refused = planned(to, PathFault::renameTo)) {
        return platform::Status::failure(refused->why);
    }
    return real_.renameFile(from, to);
}

// Replacing the file at `to` deletes it, so a file that cannot be deleted cannot be replaced:
// Windows then denies the move, as it would the deletion.
platform::Status PathFailingFileSystem::replaceFile(const std::string& from,
                                                    const std::string& to) {
    if (const Planned* refused = planned(from, PathFault::renameFrom)) {
        return platform::Status::failure(refused->why);
    }
    if (const Planned* refused = planned(to, PathFault::renameTo)) {
        return platform::Status::failure(refused->why);
    }
    if (const Planned* refused = planned(to, PathFault::deletion)) {
        return platform::Status::failure(refused->why, platform::ErrorKind::accessDenied);
    }
    return real_.replaceFile(from, to);
}

platform::Status PathFailingFileSystem::deleteFile(const std::string& path) {
    if (const Planned* refused = planned(path, PathFault::deletion)) {
        return platform::Status::failure(refused->why);
    }
    return real_.deleteFile(path);
}

platform::Status PathFailingFileSystem::makeReadOnly(const std::string& path) {
    if (const Planned* refused = planned(path, PathFault::makeReadOnly)) {
        return platform::Status::failure(refused->why, platform::ErrorKind::accessDenied);
    }
    return real_.makeReadOnly(path);
}

}  // namespace testsupport
