#pragma once

#include <string>

#include "platform/file_system.h"
#include "rewriter/progress_sink.h"
#include "rewriter/rewrite_error.h"

// The country file rewriter shared by the uninstaller and the retirement tool. Every function
// works on files of the current folder, named without a folder. A file is never changed in
// place: it is streamed into a new copy named fileName + ".new" (a leftover of that name is
// emptied), which then takes the file's place.
//
// Any I/O failure throws RewriteError and leaves the file as it was: a copy cut short is deleted
// again; a complete copy that could not take the file's place (the file is read-only, say) stays
// beside it. Only when the rename fails after the deletion is the content left in the ".new" file
// alone, and the error says so.
namespace rewriter {

// In every club section ("%INDEX%CLUB" + n, clubs expected in order 1, 2, 3, ...) exchanges the
// country numbers "34" and "41" on lines 109 and 111 after the opening line.
void RewriteClubIndex(platform::FileSystem& files, const std::string& fileName);

// In every player section ("%INDEX%PLAYER") whose line 7 is "34", turns a line 108 of "3"
// (retiring) into "2". Reports the start and the number of changed players to `progress`.
void RewritePlayerIndex(platform::FileSystem& files, const std::string& fileName,
                        ProgressSink& progress);

// Visits every file of the current folder that matches "Country*.sav" (the platform's listing,
// without regard to case) and ends exactly in ".sav": "country34.sav" and "country41.sav" get
// the club rewrite, then every visited file gets the player rewrite.
void SweepCountryFiles(platform::FileSystem& files, ProgressSink& progress);

}  // namespace rewriter
