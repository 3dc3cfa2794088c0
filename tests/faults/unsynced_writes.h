#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace faults {

// What a power cut takes back: every file written since its last flush to disk keeps only what
// that flush put there (nothing, when it was never flushed). Renames and deletions count as done:
// the journaling file systems the game is installed on keep such changes of a folder in the order
// they were made, and the programs rely on no more than that.
class UnsyncedWrites {
  public:
    // A file created or emptied at `path`; returns the number the other calls know it by.
    std::size_t opened(const std::string& path);
    void written(std::size_t file, std::size_t bytes);
    // Everything written to the file so far is on the disk.
    void synced(std::size_t file);
    // A file or a whole folder moved: the files written under the old name follow it.
    void renamed(const std::string& from, const std::string& to);
    void deleted(const std::string& path);

    // Cuts every file written since its last flush back to the length that flush left.
    void forget() const;

  private:
    struct File {
        std::string path;  // where it is now, '/' separated
        std::uint64_t written = 0;
        std::uint64_t synced = 0;
        bool gone = false;
    };
    std::vector<File> files_;
};

}  // namespace faults
