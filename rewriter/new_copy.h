#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"
#include "rewriter/country_file_lines.h"

namespace rewriter {

// The name of a file's new copy: the file's name followed by ".new".
std::string NewCopyName(const std::string& fileName);
// A folder listing's pattern that matches every new copy's name.
inline constexpr const char* kNewCopiesPattern = "Country*.sav.new";

// The rewrite a country file gets: "country34.sav" and "country41.sav" the club rewrite and then
// the player rewrite in one pass, every other file the player rewrite.
Rewrite RewriteOf(const std::string& fileName);

class WrittenCopy;
// Streams the file once through `rewrite` into its new copy (a leftover of that name is
// emptied); the file stays as it was. Throws RewriteError saying which file and why, having
// deleted the copy again: the file is then unchanged.
WrittenCopy WriteNewCopy(platform::FileSystem& files, const std::string& fileName, Rewrite rewrite);

// A new copy written completely, still open: its bytes are with the system but not yet on the
// disk itself. Flushing many copies together at the end costs a drive far fewer waits than a
// flush right after each. Deleted again unless it was put on the disk.
class WrittenCopy {
  public:
    WrittenCopy(platform::FileSystem& files, std::string fileName,
                std::unique_ptr<platform::OutputFile> file, long long changedPlayers);
    ~WrittenCopy();
    WrittenCopy(WrittenCopy&& other) noexcept;
    WrittenCopy& operator=(WrittenCopy&&) = delete;
    WrittenCopy(const WrittenCopy&) = delete;
    WrittenCopy& operator=(const WrittenCopy&) = delete;

    const std::string& fileName() const { return fileName_; }
    long long changedPlayers() const { return changedPlayers_; }
    // Puts the copy on the disk itself and closes it: it is complete for good. Throws
    // RewriteError naming the file, having deleted the copy.
    void PutOnDisk();

  private:
    friend WrittenCopy WriteNewCopy(platform::FileSystem&, const std::string&, Rewrite);

    platform::FileSystem& files_;
    std::string fileName_;
    std::unique_ptr<platform::OutputFile> file_;
    long long changedPlayers_;
    bool onDisk_ = false;
};

// Gives the file's complete new copy the file's name, replacing the file in the same step.
// Throws RewriteError naming the file and why; the file is then as it was, its copy beside it.
void ReplaceWithNewCopy(platform::FileSystem& files, const std::string& fileName);

}  // namespace rewriter
