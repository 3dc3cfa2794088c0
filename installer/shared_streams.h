#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "textio/line_reader.h"
#include "textio/line_writer.h"

namespace installer {

// The run-long input stream every step reads its source through. A step opens it on its file
// and closes it before it returns, so the next step finds it closed and in good state.
class SharedInputStream {
  public:
    bool open(platform::FileSystem& files, const std::string& path, std::string* why);
    bool isOpen() const { return file_ != nullptr; }
    platform::InputFile& file() { return *file_; }
    textio::LineReader& lines() { return *lines_; }
    // Closes the file, if any, and forgets every state of the last one.
    void close();

  private:
    std::unique_ptr<platform::InputFile> file_;
    std::optional<textio::LineReader> lines_;
};

// The run-long output stream every step writes its target through.
class SharedOutputStream {
  public:
    bool open(platform::FileSystem& files, const std::string& path, std::string* why);
    bool isOpen() const { return file_ != nullptr; }
    platform::OutputFile& file() { return *file_; }
    textio::LineWriter& lines() { return *lines_; }
    // Flushes, puts the file on the disk and closes: a file the run has finished must survive a
    // power cut before its backup may go. The first failure of any write, the flush or the
    // close. Closed and in good state afterwards, whatever happened.
    platform::Status close();
    // Closes without caring for what was written: the run is being undone.
    void discard();

  private:
    std::unique_ptr<platform::OutputFile> file_;
    std::optional<textio::LineWriter> lines_;
};

}  // namespace installer
