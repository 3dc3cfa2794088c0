#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "journal/journal.h"
#include "platform/file_system.h"

// The journal's file in the game folder. What the programs rely on for the order of things on
// the disk: every line is on the disk before the call that writes it returns, so the journal
// never tells less than what happened to the folder after it; the folder's own entry for the
// journal is put on the disk after it is created and after it is removed (on Linux a new file's
// name is not on the disk with its content; NTFS journals every change of a folder itself, so
// on Windows there is nothing to ask). A file renamed or deleted after the journal's line that
// allows it may reach the disk in any order, since recovery looks at each file before it acts.
namespace journal {

// More than any run's plan: a larger file is not read, and no run writes one.
inline constexpr std::size_t kMaxJournalBytes = 1 << 20;

class JournalFile {
  public:
    // Creates the journal with its plan, on the disk before this returns. nullptr with the
    // reason in *failure when it cannot be made, or when a file of that name is there.
    [[nodiscard]] static std::unique_ptr<JournalFile> create(platform::FileSystem& files,
                                                             const std::string& path,
                                                             const Journal& plan,
                                                             platform::Status* failure);
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // Records a mark the run has reached, on the disk before this returns.
    platform::Status reach(const std::string& mark);
    // Deletes the journal: the run it told of is over.
    platform::Status remove();

    const std::string& path() const { return path_; }

  private:
    JournalFile(platform::FileSystem& files, std::string path,
                std::unique_ptr<platform::OutputFile> file)
        : files_(files), path_(std::move(path)), file_(std::move(file)) {}

    platform::FileSystem& files_;
    std::string path_;
    std::unique_ptr<platform::OutputFile> file_;
};

// Deletes a journal an earlier start left, and puts the folder's entry on the disk.
platform::Status removeJournal(platform::FileSystem& files, const std::string& path);

enum class Found {
    none,        // no file of that name
    read,        // read whole; `verdict` tells what it is
    unreadable,  // there, but it could not be read
    tooLarge,    // larger than any journal: not read
};

struct ReadJournal {
    Found found = Found::none;
    Verdict verdict = Verdict::ours;
    Journal journal;
    platform::Status failure;  // why it could not be read
};

// Reads the journal at `path`, if there is one, as any file from outside: never more than
// kMaxJournalBytes, every line checked.
[[nodiscard]] ReadJournal readJournal(platform::FileSystem& files, const std::string& path);

}  // namespace journal
