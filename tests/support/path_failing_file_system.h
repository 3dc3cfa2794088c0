#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "tests/support/forwarding_file_system.h"

namespace testsupport {

// What is made to fail on a chosen file.
enum class PathFault {
    openForReading,  // it cannot be opened for reading
    openForWriting,  // it cannot be opened (created) for writing
    read,            // reading it fails once the bytes let through first have been read
    write,       // writing it fails once the bytes let through first are written; what fits of the
                 // write that crosses the line still reaches the file, as on a full disk
    close,       // closing it after writing fails; what was written stays
    renameFrom,  // it cannot be renamed to another name
    renameTo,    // no file can be renamed to its name
    deletion,    // it cannot be deleted
    look,        // the system cannot tell whether it is there
    makeReadOnly,  // it cannot be given the read-only attribute
};

// The real file system with failures aimed at chosen files, for the unit tests of a step or a
// rewrite (the whole-program fault sweeps have their own failing layer in tests/faults). Paths
// are compared with '\' taken as '/', so "database\x.sav" and "database/x.sav" are one file.
// Unless told otherwise, a failure gives the reason Windows gives for it.
class PathFailingFileSystem : public ForwardingFileSystem {
  public:
    explicit PathFailingFileSystem(platform::FileSystem& real) : ForwardingFileSystem(real) {}

    // `bytesFirst`: for read and write, how many bytes pass before the failure.
    void fail(const std::string& path, PathFault fault, std::uint64_t bytesFirst = 0,
              const std::string& why = {});
    // The file's `fault` no longer happens.
    void stopFailing(const std::string& path, PathFault fault);

    std::unique_ptr<platform::InputFile> openForReading(const std::string& path,
                                                        platform::Status* failure) override;
    std::unique_ptr<platform::OutputFile> openForWriting(const std::string& path,
                                                         platform::Status* failure) override;
    platform::Look lookAt(const std::string& path) override;
    platform::Status renameFile(const std::string& from, const std::string& to) override;
    platform::Status replaceFile(const std::string& from, const std::string& to) override;
    platform::Status deleteFile(const std::string& path) override;
    platform::Status makeReadOnly(const std::string& path) override;

    // A failure as planned: the bytes let through first, and the reason given.
    struct Planned {
        std::uint64_t bytesFirst;
        std::string why;
    };

  private:
    const Planned* planned(const std::string& path, PathFault fault) const;

    std::map<std::pair<std::string, PathFault>, Planned> faults_;
};

}  // namespace testsupport
