#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

// The record an all-or-nothing run keeps in the game folder: a small file of lines that tells the
// next start what an unfinished run had done, so that it can be undone or finished. Every line
// is on the disk before the call that writes it returns, so the record never tells less than
// what happened to the folder after it.
namespace runrecord {

class RunRecord {
  public:
    // Creates the record with its first lines, on the disk before this returns. nullptr with
    // the reason in *failure when it cannot be made, or when a file of that name is there.
    static std::unique_ptr<RunRecord> create(platform::FileSystem& files, const std::string& path,
                                             const std::vector<std::string>& lines,
                                             platform::Status* failure);
    RunRecord(const RunRecord&) = delete;
    RunRecord& operator=(const RunRecord&) = delete;

    // Adds one line and puts it on the disk.
    platform::Status append(const std::string& line);
    // Deletes the record: the run it told of is over.
    platform::Status remove();

    const std::string& path() const { return path_; }

  private:
    RunRecord(platform::FileSystem& files, std::string path,
              std::unique_ptr<platform::OutputFile> file)
        : files_(files), path_(std::move(path)), file_(std::move(file)) {}

    platform::FileSystem& files_;
    std::string path_;
    std::unique_ptr<platform::OutputFile> file_;
};

enum class RecordFound { none, read, unreadable };

// Reads the record at `path`, if there is one, into `lines`. A last line that a power cut left
// without its line end was never completely written, and does not count.
RecordFound readRunRecord(platform::FileSystem& files, const std::string& path,
                          std::vector<std::string>& lines, platform::Status* failure);

}  // namespace runrecord
