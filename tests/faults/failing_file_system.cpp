#include "failing_file_system.h"

#include <unistd.h>

namespace faults {

const char* const kInjectedError = "injected fault";

namespace {

// Exit status of a run ended by an injected crash.
constexpr int kCrashExitStatus = 70;

class FailingInputFile : public platform::InputFile {
  public:
    FailingInputFile(std::unique_ptr<platform::InputFile> real, FaultCounter& counter)
        : real_(std::move(real)), counter_(counter) {}
    std::size_t read(char* buffer, std::size_t size) override {
        if (counter_.shouldFail(CallKind::read)) {
            failed_ = true;
        }
        return failed_ ? 0 : real_->read(buffer, size);
    }
    platform::Status status() const override {
        return failed_ ? platform::Status::failure(kInjectedError) : real_->status();
    }

  private:
    std::unique_ptr<platform::InputFile> real_;
    FaultCounter& counter_;
    bool failed_ = false;
};

class FailingOutputFile : public platform::OutputFile {
  public:
    FailingOutputFile(std::unique_ptr<platform::OutputFile> real, FaultCounter& counter)
        : real_(std::move(real)), counter_(counter) {}
    bool write(const char* data, std::size_t size) override {
        if (failed_ || counter_.shouldFail(CallKind::write)) {
            failed_ = true;
            return false;
        }
        return real_->write(data, size);
    }
    platform::Status status() const override {
        return failed_ ? platform::Status::failure(kInjectedError) : real_->status();
    }
    platform::Status syncToDisk() override { return failed_ ? status() : real_->syncToDisk(); }
    platform::Status close() override {
        platform::Status closed = real_->close();
        if (counter_.shouldFail(CallKind::close)) {
            failed_ = true;
        }
        return failed_ ? platform::Status::failure(kInjectedError) : closed;
    }

  private:
    std::unique_ptr<platform::OutputFile> real_;
    FaultCounter& counter_;
    bool failed_ = false;
};

}  // namespace

const char* callKindName(CallKind kind) {
    static const char* const names[kCallKinds] = {"open for reading",
                                                  "open for writing",
                                                  "read",
                                                  "write",
                                                  "close",
                                                  "rename",
                                                  "delete",
                                                  "remove folder",
                                                  "create folder",
                                                  "start a process"};
    return names[static_cast<std::size_t>(kind)];
}

bool FaultCounter::shouldFail(CallKind kind) {
    const std::size_t n = ++counts_[static_cast<std::size_t>(kind)];
    if (kind != plan_.kind || n != plan_.callNumber) {
        return false;
    }
    fired_ = true;
    if (plan_.mode == FaultMode::crash) {
        _exit(kCrashExitStatus);
    }
    return true;
}

std::unique_ptr<platform::InputFile> FailingFileSystem::openForReading(const std::string& path,
                                                                       std::string* why) {
    if (counter_.shouldFail(CallKind::openForReading)) {
        *why = kInjectedError;
        return nullptr;
    }
    auto file = real_.openForReading(path, why);
    return file ? std::make_unique<FailingInputFile>(std::move(file), counter_) : nullptr;
}

std::unique_ptr<platform::OutputFile> FailingFileSystem::openForWriting(const std::string& path,
                                                                        std::string* why) {
    if (counter_.shouldFail(CallKind::openForWriting)) {
        *why = kInjectedError;
        return nullptr;
    }
    auto file = real_.openForWriting(path, why);
    return file ? std::make_unique<FailingOutputFile>(std::move(file), counter_) : nullptr;
}

platform::Status FailingFileSystem::renameFile(const std::string& from, const std::string& to) {
    return counter_.shouldFail(CallKind::rename) ? platform::Status::failure(kInjectedError)
                                                 : real_.renameFile(from, to);
}

platform::Status FailingFileSystem::deleteFile(const std::string& path) {
    return counter_.shouldFail(CallKind::deleteFile) ? platform::Status::failure(kInjectedError)
                                                     : real_.deleteFile(path);
}

platform::Status FailingFileSystem::removeFolder(const std::string& path) {
    return counter_.shouldFail(CallKind::removeFolder) ? platform::Status::failure(kInjectedError)
                                                       : real_.removeFolder(path);
}

platform::Status FailingFileSystem::createFolder(const std::string& path) {
    return counter_.shouldFail(CallKind::createFolder) ? platform::Status::failure(kInjectedError)
                                                       : real_.createFolder(path);
}

}  // namespace faults
