#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "textio/line_reader.h"
#include "textio/line_writer.h"

namespace installer {

// The run-long input stream every step reads its source through. A step opens it on its file
// and closes it before it returns, so the next step finds it closed and in good state.
class SharedInputStream {
  public:
    bool open(platform::FileSystem& files, const std::string& path, platform::Status* failure);
    bool isOpen() const { return file_ != nullptr; }
    platform::InputFile& file() { return *file_; }
    textio::LineReader& lines() { return *lines_; }
    // Closes the file, if any, and forgets every state of the last one.
    void close();

  private:
    std::unique_ptr<platform::InputFile> file_;
    std::optional<textio::LineReader> lines_;
};

// A file written completely whose way to the disk failed.
struct FileNotOnDisk {
    std::string path;
    platform::Status why;
};

// The run-long output stream every step writes its target through.
class SharedOutputStream {
  public:
    bool open(platform::FileSystem& files, const std::string& path, platform::Status* failure);
    bool isOpen() const { return file_ != nullptr; }
    platform::OutputFile& file() { return *file_; }
    textio::LineWriter& lines() { return *lines_; }
    // Flushes, puts the file on the disk and closes: a file the run has finished must survive a
    // power cut before its backup may go. The first failure of any write, the flush or the
    // close. Closed and in good state afterwards, whatever happened.
    platform::Status close();
    // Flushes and lets the disk start on the file, which stays open until putOnDisk(): the disk
    // writes it while the next file is made, instead of the run waiting for each in turn. The
    // first failure of any write or the flush. In good state afterwards, whatever happened.
    platform::Status closeLeavingOnDisk();
    // Flushes and closes, leaving the file to the system's cache: only for a file the run reads
    // back at once and relies on through nothing else, so that no journal mark and no deletion
    // of old content waits for it to be on the disk. The first failure of any write, the flush
    // or the close. Closed and in good state afterwards, whatever happened.
    platform::Status closeLeavingToCache();
    std::size_t filesLeftForDisk() const { return leftForDisk_.size(); }
    // Puts every file left by closeLeavingOnDisk() on the disk and closes it: before the run may
    // count on them, and before anything moves them (Windows moves no file that is open).
    std::optional<FileNotOnDisk> putOnDisk();
    // Closes every file without caring for what was written: the run is being undone.
    void discard();

  private:
    struct LeftForDisk {
        std::string path;
        std::unique_ptr<platform::OutputFile> file;
    };

    std::string path_;
    std::unique_ptr<platform::OutputFile> file_;
    std::optional<textio::LineWriter> lines_;
    std::vector<LeftForDisk> leftForDisk_;
};

}  // namespace installer
