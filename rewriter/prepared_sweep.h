#pragma once

#include <memory>
#include <string>
#include <vector>

#include "journal/journal_file.h"
#include "platform/file_system.h"
#include "rewriter/progress_sink.h"

namespace rewriter {

// A sweep over the country files of the current folder in two halves, so that it changes all
// of them or none, under a journal, "country_sweep.run", written before its first copy: the
// next start undoes or finishes an interrupted sweep from it (FinishInterruptedSweep). The first
// half rewrites every file into its new copy and changes no file; the second marks the journal
// committed and replaces the files by their copies.
class PreparedSweep {
  public:
    // The first half. Visits every file of the current folder that matches "Country*.sav" (the
    // platform's listing, without regard to case) and ends exactly in ".sav", in listing order:
    // checks that it can be replaced (not read-only, not in use), then writes its new copy:
    // "country34.sav" and "country41.sav" get the club rewrite and then the player rewrite in one
    // pass, every other file the player rewrite. Reports each file's start and result to
    // `progress` as its copy is written. Every copy is complete and on the disk when this returns.
    // The journal names `program`. Throws RewriteError naming the file and why, having deleted
    // the copies made so far and the journal: then no file was changed.
    PreparedSweep(platform::FileSystem& files, ProgressSink& progress, const std::string& program);
    // Deletes the copies when neither Commit nor Discard came.
    ~PreparedSweep();
    PreparedSweep(const PreparedSweep&) = delete;
    PreparedSweep& operator=(const PreparedSweep&) = delete;

    // The second half: the journal's commit on the disk, then each file deleted and its copy
    // renamed to its name, then the journal deleted. Throws RewriteError saying how far the
    // replacement came; the journal then stays for the next start.
    void Commit();
    // Deletes the copies and the journal: no file is changed.
    void Discard();
    // For a program whose own journal says when the sweep is committed: marks the journal once
    // the folder holding the copies' names is on the disk (the caller puts it there), so that
    // the next start may take these copies for complete. Throws RewriteError when the mark
    // cannot be written; no file was changed then.
    void MarkCopiesMade();
    // For a program whose own journal tells the next start what becomes of the copies: should
    // this run end before Commit or Discard, the copies and the journal stay for that start
    // instead of being deleted.
    void LeaveIfAbandoned() { copiesPending_ = false; }

    // The files visited, in listing order.
    const std::vector<std::string>& fileNames() const { return names_; }

  private:
    platform::FileSystem& files_;
    std::vector<std::string> names_;
    std::unique_ptr<journal::JournalFile> journal_;
    bool copiesPending_ = true;
};

}  // namespace rewriter
