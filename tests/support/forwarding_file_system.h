/*
 * Passes file system calls through to a wrapped platform::FileSystem, with arguments and results
 * unchanged, so a derived class starts out behaving exactly like the wrapped one. An override sees
 * only calls made through the derived object: if the wrapped system's replaceFile calls its own
 * deleteFile, an override of deleteFile here is not reached. The override keyword on the methods
 * turns a changed signature in the interface into a compile error.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace testsupport {

// Hands every call to another file system. Test doubles that fail chosen calls derive from it and
// override only those.
class ForwardingFileSystem : public platform::FileSystem {
  public:
    // Stores a reference only, so the wrapped file system must outlive this object.
    explicit ForwardingFileSystem(platform::FileSystem& real) : real_(real) {}

    // The file object comes straight from the wrapped system, so later reads on it bypass this
    // class. A double that is to fail reads has to wrap the returned object as well.
    std::unique_ptr<platform::InputFile> openForReading(const std::string& path,
                                                        platform::Status* failure) override {
        return real_.openForReading(path, failure);
    }
    std::unique_ptr<platform::OutputFile> openForWriting(const std::string& path,
                                                         platform::Status* failure) override {
        return real_.openForWriting(path, failure);
    }
    platform::Status renameFile(const std::string& from, const std::string& to) override {
        return real_.renameFile(from, to);
    }
    platform::Status replaceFile(const std::string& from, const std::string& to) override {
        return real_.replaceFile(from, to);
    }
    platform::Status deleteFile(const std::string& path) override { return real_.deleteFile(path); }
    platform::Status removeFolder(const std::string& path) override {
        return real_.removeFolder(path);
    }
    platform::Status createFolder(const std::string& path) override {
        return real_.createFolder(path);
    }
    platform::Look lookAt(const std::string& path) override { return real_.lookAt(path); }
    // As with opened files, stepping through the returned listing no longer passes through here.
    std::unique_ptr<platform::DirectoryListing> listDirectory(const std::string& pattern) override {
        return real_.listDirectory(pattern);
    }
    std::optional<std::uint64_t> fileSize(const std::string& path) override {
        return real_.fileSize(path);
    }
    std::optional<std::uint64_t> freeSpace(const std::string& folder) override {
        return real_.freeSpace(folder);
    }
    platform::Status checkReplaceable(const std::string& path) override {
        return real_.checkReplaceable(path);
    }
    // Forwarded separately from checkReplaceable: a double that fails one of the two leaves the
    // other working.
    platform::Status checkReplaceableWaitingOutDenial(const std::string& path) override {
        return real_.checkReplaceableWaitingOutDenial(path);
    }
    platform::Status checkFolderChangeable(const std::string& folder) override {
        return real_.checkFolderChangeable(folder);
    }
    platform::Status clearReadOnly(const std::string& path) override {
        return real_.clearReadOnly(path);
    }
    platform::Status syncFolder(const std::string& folder) override {
        return real_.syncFolder(folder);
    }
    bool isReadOnly(const std::string& path) override { return real_.isReadOnly(path); }
    platform::Status makeReadOnly(const std::string& path) override {
        return real_.makeReadOnly(path);
    }
    platform::Status waitWhileHeld(const std::string& path) override {
        return real_.waitWhileHeld(path);
    }
    bool isCurrentFolder(const std::string& folder) override {
        return real_.isCurrentFolder(folder);
    }
    platform::LockAttempt lockExclusively(const std::string& path) override {
        return real_.lockExclusively(path);
    }
    platform::LockLook isLockHeldElsewhere(const std::string& path) override {
        return real_.isLockHeldElsewhere(path);
    }

  protected:
    // Protected so that an override can let a call through to the wrapped system when it is not
    // the one chosen to fail.
    platform::FileSystem& real_;
};

}  // namespace testsupport
