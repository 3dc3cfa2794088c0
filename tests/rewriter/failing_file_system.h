/*
 * Wraps another file system and makes one chosen operation fail for one chosen file name, while
 * the overridden methods pass other calls on to it. Creating and writing are matched against the
 * name with ".new" added; reading, deleting and renaming are matched against the name itself. The
 * midway faults hand back a wrapper around the really opened file, which lets 1000 bytes through
 * and then reports the failure through status().
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "tests/support/forwarding_file_system.h"

// The real file system with one chosen operation failing on one chosen file, as a full disk, a
// bad sector or a file held open by another program would make it fail.
class FailingFileSystem : public testsupport::ForwardingFileSystem {
  public:
    enum class Failure {
        // No condition below tests for this value, so the overridden calls all reach the real file
        // system.
        None,
        CreateCopy,
        OpenForReading,
        ReadMidway,
        WriteMidway,
        Delete,
        Rename
    };

    FailingFileSystem(platform::FileSystem& real, Failure failure, std::string fileName)
        : ForwardingFileSystem(real), failure_(failure), fileName_(std::move(fileName)) {}

    std::unique_ptr<platform::InputFile> openForReading(const std::string& path,
                                                        std::string* why) override {
        // Names are compared as exact strings, so the caller must use the same spelling that was
        // given to the constructor.
        if (failure_ == Failure::OpenForReading && path == fileName_) {
            *why = "injected open failure";
            return nullptr;
        }
        auto file = real_.openForReading(path, why);
        // A file the real system could not open is returned as null, with the reason it gave, and
        // is never wrapped.
        if (file && failure_ == Failure::ReadMidway && path == fileName_) {
            return std::make_unique<FailingInput>(std::move(file));
        }
        return file;
    }

    std::unique_ptr<platform::OutputFile> openForWriting(const std::string& path,
                                                         std::string* why) override {
        if (failure_ == Failure::CreateCopy && path == fileName_ + ".new") {
            *why = "injected create failure";
            return nullptr;
        }
        auto file = real_.openForWriting(path, why);
        if (file && failure_ == Failure::WriteMidway && path == fileName_ + ".new") {
            return std::make_unique<FailingOutput>(std::move(file));
        }
        return file;
    }

    platform::Status renameFile(const std::string& from, const std::string& to) override {
        // Matched on the target: with "a.sav" chosen, renaming "a.sav.new" to "a.sav" fails, but
        // renaming "a.sav" to something else passes.
        if (failure_ == Failure::Rename && to == fileName_) {
            return platform::Status::failure("injected rename failure");
        }
        return real_.renameFile(from, to);
    }
    platform::Status deleteFile(const std::string& path) override {
        if (failure_ == Failure::Delete && path == fileName_) {
            return platform::Status::failure("injected delete failure");
        }
        return real_.deleteFile(path);
    }

    // Bytes that pass before a midway read or write fails.
    static constexpr std::size_t kBytesBeforeFailure = 1000;

  private:
    class FailingInput : public platform::InputFile {
      public:
        explicit FailingInput(std::unique_ptr<platform::InputFile> real) : real_(std::move(real)) {}
        std::size_t read(char* buffer, std::size_t size) override {
            // The failing read returns 0, as at the end of a file, so only status() tells the two
            // apart. A file of exactly 1000 bytes fails too, once the caller reads again.
            if (passed_ >= kBytesBeforeFailure) {
                failed_ = true;
                return 0;
            }
            // The request is cut at the limit: reads of 600 bytes from a long file can give 600,
            // then 400, then the failure.
            const std::size_t n =
                real_->read(buffer, std::min(size, kBytesBeforeFailure - passed_));
            passed_ += n;
            return n;
        }
        platform::Status status() const override {
            return failed_ ? platform::Status::failure("injected read failure") : real_->status();
        }

      private:
        std::unique_ptr<platform::InputFile> real_;
        std::size_t passed_ = 0;
        bool failed_ = false;
    };

    class FailingOutput : public platform::OutputFile {
      public:
        explicit FailingOutput(std::unique_ptr<platform::OutputFile> real)
            : real_(std::move(real)) {}
        bool write(const char* data, std::size_t size) override {
            // A write that ends exactly at byte 1000 still passes. After 900 bytes, a write of 200
            // sends 100 on and returns false; failed_ then keeps later writes from the real file.
            if (failed_ || passed_ + size > kBytesBeforeFailure) {
                // What fits still reaches the disk, so a partial copy is left as by a full disk.
                if (!failed_) {
                    real_->write(data, kBytesBeforeFailure - passed_);
                }
                failed_ = true;
                return false;
            }
            passed_ += size;
            return real_->write(data, size);
        }
        platform::Status status() const override {
            return failed_ ? platform::Status::failure("injected write failure") : real_->status();
        }
        platform::Status syncToDisk() override { return failed_ ? status() : real_->syncToDisk(); }
        platform::Status close() override {
            // The real file is closed even after an injected failure, which then takes precedence
            // over the result of closing.
            const platform::Status closed = real_->close();
            return failed_ ? status() : closed;
        }

      private:
        std::unique_ptr<platform::OutputFile> real_;
        std::size_t passed_ = 0;
        bool failed_ = false;
    };

    Failure failure_;
    std::string fileName_;
};
