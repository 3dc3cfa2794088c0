#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "tests/support/forwarding_file_system.h"

namespace faults {

// The kinds of call a fault can be aimed at.
enum class CallKind {
    openForReading,
    openForWriting,
    read,
    write,
    close,
    rename,
    deleteFile,
    removeFolder,
    createFolder,
    startProcess,
};
constexpr std::size_t kCallKinds = 10;
const char* callKindName(CallKind kind);

// What happens at the chosen call: it fails once with an error, or the process ends right there
// as a crash would (nothing after it runs, buffers not yet written are lost).
enum class FaultMode { fail, crash };

struct FaultPlan {
    CallKind kind = CallKind::openForReading;
    std::size_t callNumber = 0;  // 1-based; 0 = no fault, just count
    FaultMode mode = FaultMode::fail;
};

// Counts every call by kind and fires the planned fault.
class FaultCounter {
  public:
    explicit FaultCounter(FaultPlan plan) : plan_(plan) {}
    // True when this call must fail; does not return when it must crash.
    bool shouldFail(CallKind kind);
    std::size_t count(CallKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }
    bool fired() const { return fired_; }

  private:
    FaultPlan plan_;
    std::array<std::size_t, kCallKinds> counts_{};
    bool fired_ = false;
};

// A file system that passes every call to the real one, except the planned fault.
class FailingFileSystem : public testsupport::ForwardingFileSystem {
  public:
    FailingFileSystem(platform::FileSystem& real, FaultCounter& counter)
        : ForwardingFileSystem(real), counter_(counter) {}

    std::unique_ptr<platform::InputFile> openForReading(const std::string& path,
                                                        std::string* why) override;
    std::unique_ptr<platform::OutputFile> openForWriting(const std::string& path,
                                                         std::string* why) override;
    platform::Status renameFile(const std::string& from, const std::string& to) override;
    platform::Status deleteFile(const std::string& path) override;
    platform::Status removeFolder(const std::string& path) override;
    platform::Status createFolder(const std::string& path) override;

  private:
    FaultCounter& counter_;
};

// The error text an injected fault reports.
extern const char* const kInjectedError;

}  // namespace faults
