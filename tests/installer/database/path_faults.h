#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "tests/support/forwarding_file_system.h"

namespace database_tests {

// What goes wrong with one file.
enum class Fault { openForReading, openForWriting, read, write, close };

extern const char* const kInjectedFault;

// Passes every call to the real file system, except the faults planned for chosen files. Paths
// are compared with '/' for every separator, so "database\x.sav" and "database/x.sav" are one
// file. A read fault lets the first read through, so a partial file is written first.
class PathFaultFileSystem : public testsupport::ForwardingFileSystem {
  public:
    explicit PathFaultFileSystem(platform::FileSystem& real) : ForwardingFileSystem(real) {}

    void plan(const std::string& path, Fault fault);

    std::unique_ptr<platform::InputFile> openForReading(const std::string& path,
                                                        std::string* why) override;
    std::unique_ptr<platform::OutputFile> openForWriting(const std::string& path,
                                                         std::string* why) override;

  private:
    bool planned(const std::string& path, Fault fault) const;

    std::multimap<std::string, Fault> faults_;
};

}  // namespace database_tests
