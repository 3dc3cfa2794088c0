/*
 * Lets tests make a chosen operation on a chosen file fail with one fixed message. Faults at
 * opening are answered without calling the real file system. Read, write and close faults return a
 * wrapper around the really opened file that fails later. Plans are looked up when a file is
 * opened, so they have to be made before that.
 */
#include "path_faults.h"

#include <algorithm>

namespace database_tests {

const char* const kInjectedFault = "injected fault";

namespace {

std::string normalised(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

class FaultyInputFile : public platform::InputFile {
  public:
    explicit FaultyInputFile(std::unique_ptr<platform::InputFile> real) : real_(std::move(real)) {}
    std::size_t read(char* buffer, std::size_t size) override {
        if (reads_++ > 0) {
            return 0;
        }
        // At most 16 bytes come through: a request for 4096 gets up to 16, and the next call gets
        // 0.
        return real_->read(buffer, std::min<std::size_t>(size, 16));
    }
    platform::Status status() const override {
        // A result of 0 bytes alone looks like the end of the file. The failure shows here once a
        // second read has been tried.
        return reads_ > 1 ? platform::Status::failure(kInjectedFault) : real_->status();
    }

  private:
    std::unique_ptr<platform::InputFile> real_;
    int reads_ = 0;
};

class FaultyOutputFile : public platform::OutputFile {
  public:
    FaultyOutputFile(std::unique_ptr<platform::OutputFile> real, Fault fault)
        : real_(std::move(real)), fault_(fault) {}
    bool write(const char* data, std::size_t size) override {
        if (fault_ == Fault::write) {
            // The failure stays set, so later writes, the sync and the close report it too.
            failed_ = true;
        }
        return !failed_ && real_->write(data, size);
    }
    platform::Status status() const override {
        return failed_ ? platform::Status::failure(kInjectedFault) : real_->status();
    }
    platform::Status syncToDisk() override { return failed_ ? status() : real_->syncToDisk(); }
    platform::Status close() override {
        // The real file is closed even if a failure is reported, so it does not stay open.
        const platform::Status closed = real_->close();
        if (failed_ || fault_ == Fault::close) {
            return platform::Status::failure(kInjectedFault);
        }
        return closed;
    }

  private:
    std::unique_ptr<platform::OutputFile> real_;
    Fault fault_;
    bool failed_ = false;
};

}  // namespace

void PathFaultFileSystem::plan(const std::string& path, Fault fault) {
    // A file may have several faults, as the map keeps equal keys.
    faults_.emplace(normalised(path), fault);
}

bool PathFaultFileSystem::planned(const std::string& path, Fault fault) const {
    const auto [first, last] = faults_.equal_range(normalised(path));
    return std::any_of(first, last, [fault](const auto& entry) { return entry.second == fault; });
}

std::unique_ptr<platform::InputFile> PathFaultFileSystem::openForReading(const std::string& path,
                                                                         std::string* why) {
    if (planned(path, Fault::openForReading)) {
        *why = kInjectedFault;
        return nullptr;
    }
    std::unique_ptr<platform::InputFile> file = real_.openForReading(path, why);
    // If the real opening failed, its null result and its reason are passed on.
    if (file != nullptr && planned(path, Fault::read)) {
        return std::make_unique<FaultyInputFile>(std::move(file));
    }
    return file;
}

std::unique_ptr<platform::OutputFile> PathFaultFileSystem::openForWriting(const std::string& path,
                                                                          std::string* why) {
    if (planned(path, Fault::openForWriting)) {
        *why = kInjectedFault;
        return nullptr;
    }
    std::unique_ptr<platform::OutputFile> file = real_.openForWriting(path, why);
    // With both faults planned, the write fault wins, and its close fails as well once a write was
    // tried.
    if (file != nullptr && planned(path, Fault::write)) {
        return std::make_unique<FaultyOutputFile>(std::move(file), Fault::write);
    }
    if (file != nullptr && planned(path, Fault::close)) {
        return std::make_unique<FaultyOutputFile>(std::move(file), Fault::close);
    }
    return file;
}

}  // namespace database_tests
