#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace faults {

// What a power cut takes back:
// - every file written since its last flush to disk keeps only what that flush put there
//   (nothing, when it was never flushed);
// - a journal's name, made or deleted in the game folder since the folder was last put on the
//   disk: a journal created since is gone, one deleted since is back. A journal's name reaches
//   the disk with its folder, not with its lines.
// Other renames and deletions count as done: the journaling file systems the game is installed
// on keep such changes of a folder in the order they were made, and the programs rely on no more
// than that.
class UnsyncedWrites {
  public:
    // A file created or emptied at `path`; returns the number the other calls know it by.
    // `newName`: nothing stood at the path before, so the name itself is new.
    std::size_t opened(const std::string& path, bool newName);
    void written(std::size_t file, std::size_t bytes);
    // Everything written to the file so far is on the disk.
    void synced(std::size_t file);
    // A file or a whole folder moved: the files written under the old name follow it.
    void renamed(const std::string& from, const std::string& to);
    // Before a deletion: keeps a second name of a journal outside the folder, so that a power
    // cut can bring it back; returns that name (empty when none is needed).
    std::string keepBeforeDeleting(const std::string& path);
    // After the deletion, with what keepBeforeDeleting returned; notDeleted drops that second
    // name again when the deletion failed.
    void deleted(const std::string& path, const std::string& kept);
    void notDeleted(const std::string& kept);
    // The names the folder holds are on the disk.
    void folderSynced(const std::string& folder);

    // Cuts every file written since its last flush back to the length that flush left, then
    // takes back the journals' names made or deleted since the game folder was last put on the
    // disk.
    void forget() const;

  private:
    struct File {
        std::string path;  // where it is now, '/' separated
        std::uint64_t written = 0;
        std::uint64_t synced = 0;
        bool gone = false;
    };
    // A journal's name made or deleted, not yet on the disk.
    struct NameChange {
        enum Kind { created, deleted } kind;
        std::string path;
        std::string kept;  // deleted: the file's second name
    };
    std::vector<File> files_;
    std::vector<NameChange> changes_;
    std::size_t kept_ = 0;
};

}  // namespace faults
