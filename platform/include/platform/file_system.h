#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/status.h"

namespace platform {

// Paths are relative to the current folder unless absolute; both '/' and '\' separate folders,
// as on Windows, and they are UTF-8. Every file is opened in binary mode: no byte is translated.
// On Windows a call that finds a file held by another program for a moment (a virus scanner, the
// game closing) waits a few seconds for it before it fails.

class InputFile {
  public:
    virtual ~InputFile() = default;
    // Reads up to `size` bytes; returns how many were read. 0 means end of file or a failure,
    // which status() then tells apart.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
    virtual Status status() const = 0;
    // Tells the system the file is read once, from start to end, and not again soon: its pages
    // need not stay in the cache once read, where they would crowd out what the run writes.
    // Only a hint; nothing is reported.
    virtual void willBeReadOnce() {}
};

class OutputFile {
  public:
    virtual ~OutputFile() = default;
    // Writes all `size` bytes or fails; after a failure every later write fails as well.
    virtual bool write(const char* data, std::size_t size) = 0;
    virtual Status status() const = 0;
    // Asks the system to put everything written so far on the disk itself, so that it survives
    // a power cut; returns once it is there. The file stays open.
    virtual Status syncToDisk() = 0;
    // Starts putting what was written so far on the disk, and returns at once: a later
    // syncToDisk() then waits for less. Nothing counts on it until syncToDisk() has returned,
    // which reports its outcome.
    virtual void startSyncToDisk() = 0;
    // Flushes and closes; reports the first failure of any write, of a flush started and not
    // yet waited for, or of the close itself. The destructor closes too, silently.
    virtual Status close() = 0;
};

// One pass over the entries of a folder that match a wildcard pattern.
class DirectoryListing {
  public:
    virtual ~DirectoryListing() = default;
    // The next matching entry's name (no folder part); false when there is none left.
    virtual bool next(std::string& name) = 0;
};

// A lock on a folder taken through a lock file: held by this process alone until it is
// destroyed, which releases it and removes the lock file. The system releases it too when the
// process ends in any way, so a killed run never leaves the folder locked.
class FileLock {
  public:
    virtual ~FileLock() = default;
};

struct [[nodiscard]] LockAttempt {
    std::unique_ptr<FileLock> lock;  // nullptr when not taken
    bool heldElsewhere = false;      // another running process holds it
    Status failure;                  // why it could not be taken otherwise
};

// What a look at a lock found.
struct [[nodiscard]] LockLook {
    bool heldElsewhere = false;  // a running process holds it
    Status status;               // a failure when the system could not tell
};

// What a look at a path found.
enum class Entry { nothing, file, folder };

struct [[nodiscard]] Look {
    Entry entry = Entry::nothing;
    Status status;  // a failure when the system could not tell; `entry` then says nothing
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // nullptr on failure, with the system's reason and its kind in *failure (when not null).
    // Follows a link: reading what the player linked writes nothing.
    [[nodiscard]] virtual std::unique_ptr<InputFile> openForReading(const std::string& path,
                                                                    Status* failure) = 0;
    // Makes a file of ours anew at the path: whatever stands at the name (an old file, a
    // symbolic or hard link, a reparse point) is deleted as itself, never what it points to, and
    // the file is created exclusively, never through a link, so that nothing is written outside
    // the name. A read-only file there stays and is reported as readOnly (the player clears it,
    // not us), a folder as folder; nullptr then, as on any failure.
    [[nodiscard]] virtual std::unique_ptr<OutputFile> openForWriting(const std::string& path,
                                                                     Status* failure) = 0;

    // Renames or moves a file; never replaces an existing target. A link moves as itself.
    virtual Status renameFile(const std::string& from, const std::string& to) = 0;
    // Gives the file at `from` the name `to` in one step, replacing whatever file or link stands
    // there (the link itself, never what it points to): the name is never empty on the way, and
    // a target that is not there is fine. A read-only file at `to` stays and is reported as
    // readOnly, as a deletion would be; a folder there stays, reported as folder.
    virtual Status replaceFile(const std::string& from, const std::string& to) = 0;
    // Deletes the name itself (a link, not what it points to). Fails for a read-only file, as
    // on Windows.
    virtual Status deleteFile(const std::string& path) = 0;
    // Removes an empty folder.
    virtual Status removeFolder(const std::string& path) = 0;
    virtual Status createFolder(const std::string& path) = 0;

    // What stands at the path. A path that is not there (nor a folder on its way) is a look that
    // succeeded and found nothing; when the system cannot tell (no right to look, a drive that
    // went away) the look fails, and that must never be taken for "nothing there".
    virtual Look lookAt(const std::string& path) = 0;

    // Entries of the folder part of `pattern` (the current folder when it has none) whose names
    // match its last part: without regard to letter case, '*' for any run of characters (dots
    // included), '?' for one character. Folders are listed too. On Windows an entry may also
    // match through its short 8.3 alias. nullptr when the folder cannot be read to its end: a
    // listing that is given holds every entry that matched when it started.
    [[nodiscard]] virtual std::unique_ptr<DirectoryListing> listDirectory(
        const std::string& pattern) = 0;

    // The size in bytes of the file at the path; nothing when there is no file there.
    virtual std::optional<std::uint64_t> fileSize(const std::string& path) = 0;
    // The bytes this user may still write on the drive that holds `folder`; nothing when the
    // system cannot tell.
    virtual std::optional<std::uint64_t> freeSpace(const std::string& folder) = 0;
    // Whether the file at the path could be deleted and written anew right now: success, or why
    // not (kind readOnly for a read-only attribute this user may clear, inUse when another
    // program holds it open, folder for a folder, notFound, accessDenied when this user may not
    // delete it or clear its read-only attribute). Changes nothing.
    virtual Status checkReplaceable(const std::string& path) = 0;
    // checkReplaceable for the look at rights before a run: an access denial is first waited out
    // within the short bound an access denial is given, since a file that another program deletes
    // is denied to everyone until it is gone; one that stays is a missing right. Changes nothing.
    virtual Status checkReplaceableWaitingOutDenial(const std::string& path) = 0;
    // Whether this user may make, rename and delete entries in the folder: success, or why not
    // (accessDenied, notFound). Changes nothing.
    virtual Status checkFolderChangeable(const std::string& folder) = 0;
    // Takes away the read-only attribute of a file, so that it can be deleted.
    virtual Status clearReadOnly(const std::string& path) = 0;
    // Puts the folder's own entries (names created, renamed or deleted in it) on the disk.
    virtual Status syncFolder(const std::string& folder) = 0;
    // True when the file at the path has the read-only attribute.
    virtual bool isReadOnly(const std::string& path) = 0;
    // Gives the file the read-only attribute: what the player had is given back.
    virtual Status makeReadOnly(const std::string& path) = 0;
    // Waits, for a few seconds at most, while another program (a virus scanner, the game) holds
    // the file at the path so that it could be neither moved nor deleted. Success once nothing
    // holds it (or there is no such file); inUse, naming the holder's kind, when something still
    // does. The layer's own calls wait so by themselves; this is for a command another program
    // carries out, such as the command interpreter's "move". Changes nothing.
    virtual Status waitWhileHeld(const std::string& path) = 0;
    // True when `folder` is the current folder, however its path is written (letter case, short
    // names, a trailing separator, any script).
    virtual bool isCurrentFolder(const std::string& folder) = 0;
    // Takes the lock file at `path` (created if missing) for this process alone. Never waits:
    // a lock held by a running process is reported as heldElsewhere. A link at the name is never
    // followed: a symbolic one is deleted as itself and the lock file made anew.
    virtual LockAttempt lockExclusively(const std::string& path) = 0;
    // Whether a running process holds the lock file at `path`, looked at without creating it
    // and without following a link: nothing there, or a link, is not held. Takes nothing.
    virtual LockLook isLockHeldElsewhere(const std::string& path) = 0;
};

}  // namespace platform
