#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "tests/support/forwarding_file_system.h"
#include "unsynced_writes.h"

namespace faults {

// The kinds of call a fault can be aimed at.
enum class CallKind {
    openForReading,
    openForWriting,
    read,
    write,
    syncToDisk,
    close,
    rename,
    deleteFile,
    removeFolder,
    createFolder,
    clearReadOnly,
    checkReplaceable,
    freeSpace,
    lockExclusively,
    startProcess,
    syncFolder,
    look,
    listDirectory,
    fileSize,
};
constexpr std::size_t kCallKinds = 19;
const char* callKindName(CallKind kind);

// What happens at the chosen call:
// - fail: it fails once with an error;
// - persist: it fails, and so does every later call of its kind (a full disk for writes);
// - crash: the process ends right there, as when it is killed (what it wrote stays);
// - crashForgettingUnsynced: the process ends there and, as after a power cut, every file keeps
//   only what its last flush to disk put there.
enum class FaultMode { fail, persist, crash, crashForgettingUnsynced };
constexpr std::size_t kFaultModes = 4;
// Exit status of a run ended by an injected crash.
constexpr int kCrashExitStatus = 70;
const char* faultModeName(FaultMode mode);
inline bool endsTheProcess(FaultMode mode) {
    return mode == FaultMode::crash || mode == FaultMode::crashForgettingUnsynced;
}

struct FaultPlan {
    CallKind kind = CallKind::openForReading;
    std::size_t callNumber = 0;  // 1-based; 0 = no fault, just count
    FaultMode mode = FaultMode::fail;
};

// Counts every call by kind and fires the planned fault: the one place that knows the modes.
class FaultCounter {
  public:
    explicit FaultCounter(FaultPlan plan) : plan_(plan) {}
    // True when this call must fail; does not return when the process must end here.
    bool shouldFail(CallKind kind);
    std::size_t count(CallKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }
    bool fired() const { return fired_; }
    // The writes a power cut would take back, kept for crashForgettingUnsynced.
    UnsyncedWrites& unsynced() { return unsynced_; }
    // Called right before an injected crash ends the process, so the crash is known to be
    // the planned one and not any other early end.
    void onCrash(std::function<void()> note) { onCrash_ = std::move(note); }
    // Ends the process here as the planned crash would, for a crash that came from elsewhere
    // (a power cut that ended a program this one started).
    [[noreturn]] void crashNow();

  private:
    FaultPlan plan_;
    std::array<std::size_t, kCallKinds> counts_{};
    bool fired_ = false;
    UnsyncedWrites unsynced_;
    std::function<void()> onCrash_;
};

// A file system that passes every call to the real one, except the planned fault.
class FailingFileSystem : public testsupport::ForwardingFileSystem {
  public:
    FailingFileSystem(platform::FileSystem& real, FaultCounter& counter)
        : ForwardingFileSystem(real), counter_(counter) {}

    std::unique_ptr<platform::InputFile> openForReading(const std::string& path,
                                                        platform::Status* failure) override;
    std::unique_ptr<platform::OutputFile> openForWriting(const std::string& path,
                                                         platform::Status* failure) override;
    platform::Status renameFile(const std::string& from, const std::string& to) override;
    platform::Status replaceFile(const std::string& from, const std::string& to) override;
    platform::Status deleteFile(const std::string& path) override;
    platform::Status removeFolder(const std::string& path) override;
    platform::Status createFolder(const std::string& path) override;
    platform::Status clearReadOnly(const std::string& path) override;
    platform::Status checkReplaceable(const std::string& path) override;
    platform::Status checkReplaceableWaitingOutDenial(const std::string& path) override;
    platform::Status checkFolderChangeable(const std::string& folder) override;
    // The drive's free space is then unknown, as on a drive that cannot tell.
    std::optional<std::uint64_t> freeSpace(const std::string& folder) override;
    platform::LockAttempt lockExclusively(const std::string& path) override;
    // A look at a lock fails as any look does.
    platform::LockLook isLockHeldElsewhere(const std::string& path) override;
    platform::Status syncFolder(const std::string& folder) override;
    // A failed look says so; a failed listing cannot be read at all.
    platform::Look lookAt(const std::string& path) override;
    std::unique_ptr<platform::DirectoryListing> listDirectory(const std::string& pattern) override;
    std::optional<std::uint64_t> fileSize(const std::string& path) override;

  private:
    platform::Status renameRecorded(const std::string& from, const std::string& to, bool over);

    FaultCounter& counter_;
};

// The error text an injected fault reports.
extern const char* const kInjectedError;

}  // namespace faults
