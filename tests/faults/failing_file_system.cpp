/*
 * Puts a planned fault between a program and the real file system, and keeps the record from which
 * a power cut is played out. The file system and the files it opens share one FaultCounter, which
 * numbers the calls by kind and answers whether the present one must fail. A call that is let
 * through goes to the real object, and a change that succeeds there is then noted in the counter's
 * UnsyncedWrites. That order matters: the record must hold only what really happened, because a
 * crash that forgets unsynced work undoes what it lists. The counter is held by reference, so it
 * must outlive the file system and every file opened through it.
 */
#include "failing_file_system.h"

#include <unistd.h>

namespace faults {

const char* const kInjectedError = "injected fault";

namespace {

platform::Status injectedFailure(platform::ErrorKind kind = platform::ErrorKind::other) {
    return platform::Status::failure(kInjectedError, kind);
}

// Once a read has been made to fail, the file stays failed: later reads give 0 bytes and status()
// keeps the injected error. A count of 0 alone does not show the fault, so the reader must ask
// status().
class FailingInputFile : public platform::InputFile {
  public:
    FailingInputFile(std::unique_ptr<platform::InputFile> real, FaultCounter& counter)
        : real_(std::move(real)), counter_(counter) {}
    std::size_t read(char* buffer, std::size_t size) override {
        // Asked even when the file has already failed, so repeated reads still count towards the
        // number of read calls.
        if (counter_.shouldFail(CallKind::read)) {
            failed_ = true;
        }
        return failed_ ? 0 : real_->read(buffer, size);
    }
    platform::Status status() const override {
        return failed_ ? injectedFailure() : real_->status();
    }

  private:
    std::unique_ptr<platform::InputFile> real_;
    FaultCounter& counter_;
    bool failed_ = false;
};

// Writes that fail are taken for a full disk, the commonest cause.
class FailingOutputFile : public platform::OutputFile {
  public:
    FailingOutputFile(std::unique_ptr<platform::OutputFile> real, FaultCounter& counter,
                      std::size_t unsyncedNumber)
        : real_(std::move(real)), counter_(counter), unsyncedNumber_(unsyncedNumber) {}
    bool write(const char* data, std::size_t size) override {
        // After a failed write the test stops at failed_, so further writes to this file are
        // refused without being counted. In persist mode the count therefore grows only by first
        // failures and by writes to files still in order.
        if (failed_ || counter_.shouldFail(CallKind::write)) {
            failed_ = true;
            return false;
        }
        const bool written = real_->write(data, size);
        // Only bytes the real file took are noted; they count as lost in a power cut until
        // syncToDisk succeeds.
        if (written) {
            counter_.unsynced().written(unsyncedNumber_, size);
        }
        return written;
    }
    platform::Status status() const override {
        return failed_ ? injectedFailure(platform::ErrorKind::diskFull) : real_->status();
    }
    platform::Status syncToDisk() override {
        // Asked before failed_ is looked at, so a sync of a failed file is counted too. An
        // injected sync failure leaves failed_ alone: the real sync is not run, the bytes stay
        // recorded as unsynced, and a later close may still succeed.
        if (counter_.shouldFail(CallKind::syncToDisk)) {
            return injectedFailure(platform::ErrorKind::diskFull);
        }
        if (failed_) {
            return status();
        }
        const platform::Status synced = real_->syncToDisk();
        if (synced) {
            counter_.unsynced().synced(unsyncedNumber_);
        }
        return synced;
    }
    // Neither counted nor recorded: starting a flush does not prove that the bytes arrived, so
    // they stay unsynced until syncToDisk returns success.
    void startSyncToDisk() override { real_->startSyncToDisk(); }
    platform::Status close() override {
        // The real file is closed before the fault is asked for, so an injected failure leaves no
        // open handle behind, and a crash at this call happens with the file already closed. A
        // file whose write failed earlier reports that failure here, even if the real close went
        // well.
        platform::Status closed = real_->close();
        if (counter_.shouldFail(CallKind::close)) {
            failed_ = true;
        }
        return failed_ ? status() : closed;
    }

  private:
    std::unique_ptr<platform::OutputFile> real_;
    FaultCounter& counter_;
    std::size_t unsyncedNumber_;
    bool failed_ = false;
};

}  // namespace

const char* callKindName(CallKind kind) {
    // Indexed by the enum's value, so the order must follow CallKind. A kind added without its
    // text here would leave a null pointer at the end of the array.
    static const char* const names[kCallKinds] = {"open for reading",
                                                  "open for writing",
                                                  "read",
                                                  "write",
                                                  "sync to disk",
                                                  "close",
                                                  "rename",
                                                  "delete",
                                                  "remove folder",
                                                  "create folder",
                                                  "clear read-only",
                                                  "check replaceable",
                                                  "free space",
                                                  "lock",
                                                  "start a process",
                                                  "sync folder",
                                                  "look",
                                                  "list folder",
                                                  "file size"};
    return names[static_cast<std::size_t>(kind)];
}

const char* faultModeName(FaultMode mode) {
    static const char* const names[kFaultModes] = {"fail", "persist", "crash", "crash_unsynced"};
    return names[static_cast<std::size_t>(mode)];
}

// Counts first and decides afterwards, so calls of other kinds, and runs with callNumber 0, still
// give full totals. With a plan for write number 2 and four writes, fail hits only the second,
// while persist hits the second, third and fourth.
bool FaultCounter::shouldFail(CallKind kind) {
    const std::size_t n = ++counts_[static_cast<std::size_t>(kind)];
    if (kind != plan_.kind || plan_.callNumber == 0) {
        return false;
    }
    const bool hit =
        plan_.mode == FaultMode::persist ? n >= plan_.callNumber : n == plan_.callNumber;
    if (!hit) {
        return false;
    }
    fired_ = true;
    if (endsTheProcess(plan_.mode)) {
        crashNow();
    }
    return true;
}

// Sets fired_ itself because it can be called without shouldFail. The unsynced work is taken back
// before the note is given, so whoever receives the note finds the folder in its final state.
// _exit runs no destructors, so no clean-up code of the program under test can tidy the folder
// after the crash.
void FaultCounter::crashNow() {
    fired_ = true;
    if (plan_.mode == FaultMode::crashForgettingUnsynced) {
        unsynced_.forget();
    }
    if (onCrash_) {
        onCrash_();
    }
    _exit(kCrashExitStatus);
}

std::unique_ptr<platform::InputFile> FailingFileSystem::openForReading(const std::string& path,
                                                                       platform::Status* failure) {
    if (counter_.shouldFail(CallKind::openForReading)) {
        if (failure != nullptr) {
            *failure = injectedFailure();
        }
        return nullptr;
    }
    auto file = real_.openForReading(path, failure);
    return file ? std::make_unique<FailingInputFile>(std::move(file), counter_) : nullptr;
}

std::unique_ptr<platform::OutputFile> FailingFileSystem::openForWriting(const std::string& path,
                                                                        platform::Status* failure) {
    if (counter_.shouldFail(CallKind::openForWriting)) {
        if (failure != nullptr) {
            *failure = injectedFailure();
        }
        return nullptr;
    }
    // Must come before the open, which may create the name and so hide that it is new. It asks
    // real_ directly, so this look is not counted and cannot be hit by a fault planned for looks.
    const bool newName = real_.lookAt(path).entry == platform::Entry::nothing;
    auto file = real_.openForWriting(path, failure);
    if (file == nullptr) {
        return nullptr;
    }
    // The number ties this opening to its later writes and syncs in the record; it is taken only
    // once the real open has succeeded.
    const std::size_t unsyncedNumber = counter_.unsynced().opened(path, newName);
    return std::make_unique<FailingOutputFile>(std::move(file), counter_, unsyncedNumber);
}

// A name change, by a rename or (`over`) a rename over what stood at the name: a power cut before
// the folder is synced brings back what stood there.
platform::Status FailingFileSystem::renameRecorded(const std::string& from, const std::string& to,
                                                   bool over) {
    if (counter_.shouldFail(CallKind::rename)) {
        return injectedFailure();
    }
    // Has to happen before the change, since afterwards what stood at the new name may be gone.
    // The kept copy is then settled one way or the other: renamed() takes it into the record, or
    // notDeleted() gives it up when the real call failed.
    const std::string kept = counter_.unsynced().keepBeforeDeleting(to);
    const platform::Status changed =
        over ? real_.replaceFile(from, to) : real_.renameFile(from, to);
    if (changed) {
        counter_.unsynced().renamed(from, to, kept);
    } else {
        counter_.unsynced().notDeleted(kept);
    }
    return changed;
}

platform::Status FailingFileSystem::renameFile(const std::string& from, const std::string& to) {
    return renameRecorded(from, to, false);
}

platform::Status FailingFileSystem::replaceFile(const std::string& from, const std::string& to) {
    return renameRecorded(from, to, true);
}

platform::Status FailingFileSystem::deleteFile(const std::string& path) {
    if (counter_.shouldFail(CallKind::deleteFile)) {
        return injectedFailure();
    }
    // As with a rename, the file is kept before it goes, and the outcome of the real call decides
    // whether the record takes it over or drops it.
    const std::string kept = counter_.unsynced().keepBeforeDeleting(path);
    const platform::Status deleted = real_.deleteFile(path);
    if (deleted) {
        counter_.unsynced().deleted(path, kept);
    } else {
        counter_.unsynced().notDeleted(kept);
    }
    return deleted;
}

platform::Status FailingFileSystem::removeFolder(const std::string& path) {
    if (counter_.shouldFail(CallKind::removeFolder)) {
        return injectedFailure();
    }
    const platform::Status removed = real_.removeFolder(path);
    if (removed) {
        counter_.unsynced().folderRemoved(path);
    }
    return removed;
}

platform::Status FailingFileSystem::createFolder(const std::string& path) {
    // Reported as a full disk, like a failed write, so callers that treat that error apart are
    // tried here as well.
    if (counter_.shouldFail(CallKind::createFolder)) {
        return injectedFailure(platform::ErrorKind::diskFull);
    }
    const platform::Status created = real_.createFolder(path);
    if (created) {
        counter_.unsynced().folderCreated(path);
    }
    return created;
}

platform::Status FailingFileSystem::clearReadOnly(const std::string& path) {
    return counter_.shouldFail(CallKind::clearReadOnly) ? injectedFailure()
                                                        : real_.clearReadOnly(path);
}

platform::Status FailingFileSystem::checkReplaceable(const std::string& path) {
    return counter_.shouldFail(CallKind::checkReplaceable) ? injectedFailure()
                                                           : real_.checkReplaceable(path);
}

// One call of that kind, as it is one look at the file's rights however long it waits.
platform::Status FailingFileSystem::checkReplaceableWaitingOutDenial(const std::string& path) {
    return counter_.shouldFail(CallKind::checkReplaceable)
               ? injectedFailure()
               : real_.checkReplaceableWaitingOutDenial(path);
}

// Counted with checkReplaceable: both ask whether this user may change something.
platform::Status FailingFileSystem::checkFolderChangeable(const std::string& folder) {
    return counter_.shouldFail(CallKind::checkReplaceable) ? injectedFailure()
                                                           : real_.checkFolderChangeable(folder);
}

std::optional<std::uint64_t> FailingFileSystem::freeSpace(const std::string& folder) {
    if (counter_.shouldFail(CallKind::freeSpace)) {
        return std::nullopt;
    }
    return real_.freeSpace(folder);
}

platform::LockAttempt FailingFileSystem::lockExclusively(const std::string& path) {
    if (counter_.shouldFail(CallKind::lockExclusively)) {
        platform::LockAttempt attempt;
        attempt.failure = injectedFailure();
        return attempt;
    }
    return real_.lockExclusively(path);
}

platform::LockLook FailingFileSystem::isLockHeldElsewhere(const std::string& path) {
    // Shares its numbering with lookAt: after one lookAt, a plan for look number 2 hits this call.
    if (counter_.shouldFail(CallKind::look)) {
        return {false, injectedFailure()};
    }
    return real_.isLockHeldElsewhere(path);
}

platform::Status FailingFileSystem::syncFolder(const std::string& folder) {
    if (counter_.shouldFail(CallKind::syncFolder)) {
        return injectedFailure();
    }
    const platform::Status synced = real_.syncFolder(folder);
    // Only a sync that really succeeded settles the folder's name changes; after a failed or
    // injected one, a power cut still takes them back.
    if (synced) {
        counter_.unsynced().folderSynced(folder);
    }
    return synced;
}

platform::Look FailingFileSystem::lookAt(const std::string& path) {
    if (counter_.shouldFail(CallKind::look)) {
        // The entry reads as nothing, just as for a missing file, so only the status tells the two
        // apart.
        return {platform::Entry::nothing, injectedFailure()};
    }
    return real_.lookAt(path);
}

std::unique_ptr<platform::DirectoryListing> FailingFileSystem::listDirectory(
    const std::string& pattern) {
    return counter_.shouldFail(CallKind::listDirectory) ? nullptr : real_.listDirectory(pattern);
}

std::optional<std::uint64_t> FailingFileSystem::fileSize(const std::string& path) {
    if (counter_.shouldFail(CallKind::fileSize)) {
        return std::nullopt;
    }
    return real_.fileSize(path);
}

}  // namespace faults
