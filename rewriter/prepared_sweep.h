#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "rewriter/progress_sink.h"

namespace rewriter {

// A sweep over the country files of the current folder in two halves, so that it changes all
// of them or none. The first half rewrites every file into its new copy and changes no file; the
// second replaces the files by their copies under a record, "country_sweep.run", which lets the
// next start finish an interrupted replacement (FinishInterruptedSweep).
class PreparedSweep {
  public:
    // The first half. Visits every file of the current folder that matches "Country*.sav" (the
    // platform's listing, without regard to case) and ends exactly in ".sav", in listing order:
    // checks that it can be replaced (not read-only, not in use), then writes its new copy:
    // "country34.sav" and "country41.sav" get the club rewrite and then the player rewrite in one
    // pass, every other file the player rewrite. Reports each file's start and result to
    // `progress` as its copy is written. Every copy is complete and on the disk when this returns.
    // Throws RewriteError naming the file and why, having deleted the copies made so far: then no
    // file was changed.
    PreparedSweep(platform::FileSystem& files, ProgressSink& progress);
    // Deletes the copies when neither Commit nor Discard came.
    ~PreparedSweep();
    PreparedSweep(const PreparedSweep&) = delete;
    PreparedSweep& operator=(const PreparedSweep&) = delete;

    // The second half: the record (naming `program`, which wrote it) on the disk, then each file
    // deleted and its copy renamed to its name, then the record deleted. Throws RewriteError
    // saying how far the replacement came; the record then stays for the next start.
    void Commit(const std::string& program);
    // Deletes the copies: no file is changed.
    void Discard();

    // The files visited, in listing order.
    const std::vector<std::string>& fileNames() const { return names_; }

  private:
    platform::FileSystem& files_;
    std::vector<std::string> names_;
    bool copiesPending_ = true;
};

}  // namespace rewriter
