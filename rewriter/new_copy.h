#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "textio/line_reader.h"
#include "textio/line_writer.h"

namespace rewriter {

// One file streamed line by line into its new copy (its name followed by ".new"), which then
// takes the file's place. The file itself is only read until the copy is complete and closed.
// Every failure throws RewriteError. A copy that never became complete is deleted again: it is
// our own and holds only part of the file. A complete copy that could not take the file's place
// is kept, since it holds the rewritten content.
class NewCopy {
  public:
    // Creates (or empties) the new copy, then opens the file for reading.
    NewCopy(platform::FileSystem& files, const std::string& fileName);
    ~NewCopy();
    NewCopy(const NewCopy&) = delete;
    NewCopy& operator=(const NewCopy&) = delete;

    // True when no byte of the file is left to read.
    bool atEnd();
    // Reads the next line into line(); at the end of the file that line is empty.
    void readNext();
    // The line read last, valid until the next read.
    std::string_view line() const { return line_; }
    // Writes one line (CR LF follows) to the new copy.
    void write(std::string_view text) { writer_->writeLine(text); }
    // Reads the next line and writes it unchanged, `count` times.
    void passOn(int count = 1);
    // Passes on unchanged every line before the next one that begins with `first`, or to the
    // end of the file; line() is then empty.
    void passOnLinesNotBeginningWith(char first);
    // Passes on lines until line() is `line` (at once if it is already) with more of the file
    // after it; false when the file ends first.
    bool passOnThrough(std::string_view line);

    // Closes both files, deletes the file and gives the new copy its name.
    void replaceOriginal();

  private:
    void throwIfReadFailed();
    void closeFiles();

    platform::FileSystem& files_;
    const std::string fileName_;
    const std::string newCopyName_;
    std::unique_ptr<platform::OutputFile> output_;
    std::unique_ptr<platform::InputFile> input_;
    std::optional<textio::LineWriter> writer_;
    std::optional<textio::LineReader> reader_;
    std::string_view line_;
    bool keepNewCopy_ = false;
};

}  // namespace rewriter
