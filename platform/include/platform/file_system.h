#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/status.h"

namespace platform {

// Paths are relative to the current folder unless absolute; both '/' and '\' separate folders,
// as on Windows. Every file is opened in binary mode: no byte is translated.

class InputFile {
  public:
    virtual ~InputFile() = default;
    // Reads up to `size` bytes; returns how many were read. 0 means end of file or a failure,
    // which status() then tells apart.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
    virtual Status status() const = 0;
};

class OutputFile {
  public:
    virtual ~OutputFile() = default;
    // Writes all `size` bytes or fails; after a failure every later write fails as well.
    virtual bool write(const char* data, std::size_t size) = 0;
    virtual Status status() const = 0;
    // Flushes and closes; reports the first failure of any write or of the close itself.
    // The destructor closes too, silently.
    virtual Status close() = 0;
};

// One pass over the entries of a folder that match a wildcard pattern.
class DirectoryListing {
  public:
    virtual ~DirectoryListing() = default;
    // The next matching entry's name (no folder part); false when there is none left.
    virtual bool next(std::string& name) = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // nullptr on failure, with the reason in *why.
    virtual std::unique_ptr<InputFile> openForReading(const std::string& path,
                                                      std::string* why) = 0;
    // Creates the file, or empties an existing one.
    virtual std::unique_ptr<OutputFile> openForWriting(const std::string& path,
                                                       std::string* why) = 0;

    // Renames or moves a file; never replaces an existing target.
    virtual Status renameFile(const std::string& from, const std::string& to) = 0;
    // Fails for a read-only file, as on Windows.
    virtual Status deleteFile(const std::string& path) = 0;
    // Removes an empty folder.
    virtual Status removeFolder(const std::string& path) = 0;
    virtual Status createFolder(const std::string& path) = 0;

    // True when a file, not a folder, exists at the path.
    virtual bool isFile(const std::string& path) = 0;
    // True when a file or a folder exists at the path.
    virtual bool exists(const std::string& path) = 0;

    // Entries of the folder part of `pattern` (the current folder when it has none) whose names
    // match its last part: without regard to letter case, '*' for any run of characters (dots
    // included), '?' for one character. Folders are listed too. On Windows an entry may also
    // match through its short 8.3 alias. nullptr when the folder cannot be read.
    virtual std::unique_ptr<DirectoryListing> listDirectory(const std::string& pattern) = 0;
};

}  // namespace platform
