#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace faults {

// What a power cut takes back:
// - every file written since its last flush to disk keeps only what that flush put there
//   (nothing, when it was never flushed);
// - every change of a folder's names since that folder was last put on the disk (a file or folder
//   made, renamed in or out, deleted), newest first: a name made since is gone, one deleted since
//   is back, a rename goes back to the old name. A rename between two folders holds once both
//   were put on the disk after it. A file's flush puts its bytes on the disk, never its name.
class UnsyncedWrites {
  public:
    // A file created or emptied at `path`; returns the number the other calls know it by.
    // `newName`: nothing stood at the path before, so the name itself is new.
    std::size_t opened(const std::string& path, bool newName);
    void written(std::size_t file, std::size_t bytes);
    // Everything written to the file so far is on the disk.
    void synced(std::size_t file);
    // Before a deletion, or a rename onto a name taken: keeps a second name, outside the folder,
    // of what stands at `path`, so that a power cut can bring it back; returns that name (empty
    // when nothing stands there).
    std::string keepBeforeDeleting(const std::string& path);
    // A file or a whole folder moved, over what `kept` keeps: the files written under the old
    // name follow it.
    void renamed(const std::string& from, const std::string& to, const std::string& kept);
    // After the deletion, with what keepBeforeDeleting returned; notDeleted drops that second
    // name again when the deletion or rename failed.
    void deleted(const std::string& path, const std::string& kept);
    void notDeleted(const std::string& kept);
    void folderCreated(const std::string& path);
    void folderRemoved(const std::string& path);
    // The names the folder holds are on the disk.
    void folderSynced(const std::string& folder);

    // Cuts every file written since its last flush back to the length that flush left, then
    // takes back, newest first, every change of names whose folders were not put on the disk
    // after it.
    void forget() const;
    // The run ended of itself: the second names kept for a power cut go.
    void dropKept();

  private:
    static constexpr std::size_t kNoFile = static_cast<std::size_t>(-1);
    struct File {
        std::string path;  // where it is now, '/' separated
        std::uint64_t written = 0;
        std::uint64_t synced = 0;
        bool gone = false;
    };
    // A change of names not yet on the disk in every folder it touches.
    struct NameChange {
        enum Kind { created, deleted, renamed, folderCreated, folderRemoved } kind;
        std::string path;                  // renamed: the new name
        std::string from;                  // renamed: the old name
        std::string kept;                  // deleted, renamed over a file: what stood at `path`
        std::size_t file;                  // deleted: the file whose bytes a return brings back
        std::vector<std::string> folders;  // the folders still to be put on the disk
    };
    void record(NameChange change);
    std::size_t fileAt(const std::string& path) const;
    std::vector<File> files_;
    std::vector<NameChange> changes_;
    std::size_t kept_ = 0;
};

}  // namespace faults
