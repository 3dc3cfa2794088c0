#pragma once

#include <string>

#include "filenames/shared_names.h"
#include "platform/file_system.h"
#include "rewriter/progress_sink.h"
#include "rewriter/rewrite_error.h"

// The country file rewriter shared by the uninstaller and the retirement tool. Every function
// works on files of the current folder, named without a folder. A file is never changed in
// place: it is streamed into a new copy named fileName + ".new" (a leftover of that name is
// emptied), complete and on the disk, which then takes the file's place.
namespace rewriter {

// The programs that sweep, as each names itself in the record of its sweep.
inline constexpr const char* kKorvelProgram = filenames::kKorvel;
inline constexpr const char* kUninstallerProgram = filenames::kUninstaller;

// In every club section ("%INDEX%CLUB" + n, clubs expected in order 1, 2, 3, ...) exchanges the
// country numbers "34" and "41" on lines 109 and 111 after the opening line. Any I/O failure
// throws RewriteError: before the copy is complete the file is unchanged and the copy deleted;
// a complete copy that could not take the file's place is kept, and the error says where.
void RewriteClubIndex(platform::FileSystem& files, const std::string& fileName);

// In every player section ("%INDEX%PLAYER") whose line 7 is "34", turns a line 108 of "3"
// (retiring) into "2". Reports the start and the number of changed players to `progress`.
// Failures as for RewriteClubIndex.
void RewritePlayerIndex(platform::FileSystem& files, const std::string& fileName,
                        ProgressSink& progress);

// The whole sweep, all or nothing: PreparedSweep, then its Commit under the name of `program`.
// Throws RewriteError; its text says whether any file was changed.
void SweepCountryFiles(platform::FileSystem& files, ProgressSink& progress,
                       const std::string& program = kKorvelProgram);

}  // namespace rewriter
