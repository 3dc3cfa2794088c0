#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace database_tests {

// What goes wrong with one file.
enum class Fault { openForReading, openForWriting, read, write, close };

extern const char* const kInjectedFault;

// Passes every call to the real file system, except the faults planned for chosen files. Paths
// are compared with '/' for every separator, so "database\x.sav" and "database/x.sav" are one
// file. A read fault lets the first read through, so a partial file is written first.
class PathFaultFileSystem : public platform::FileSystem {
  public:
    explicit PathFaultFileSystem(platform::FileSystem& real) : real_(real) {}

    void plan(const std::string& path, Fault fault);

    std::unique_ptr<platform::InputFile> openForReading(const std::string& path,
                                                        std::string* why) override;
    std::unique_ptr<platform::OutputFile> openForWriting(const std::string& path,
                                                         std::string* why) override;
    platform::Status renameFile(const std::string& from, const std::string& to) override {
        return real_.renameFile(from, to);
    }
    platform::Status deleteFile(const std::string& path) override { return real_.deleteFile(path); }
    platform::Status removeFolder(const std::string& path) override {
        return real_.removeFolder(path);
    }
    platform::Status createFolder(const std::string& path) override {
        return real_.createFolder(path);
    }
    bool isFile(const std::string& path) override { return real_.isFile(path); }
    bool exists(const std::string& path) override { return real_.exists(path); }
    std::unique_ptr<platform::DirectoryListing> listDirectory(const std::string& pattern) override {
        return real_.listDirectory(pattern);
    }

  private:
    bool planned(const std::string& path, Fault fault) const;

    platform::FileSystem& real_;
    std::multimap<std::string, Fault> faults_;
};

}  // namespace database_tests
