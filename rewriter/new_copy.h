#pragma once

#include <string>

#include "platform/file_system.h"

namespace rewriter {

// Which rewrites a file's lines pass through on their way into its new copy.
enum class Rewrite { clubs, players, clubsThenPlayers };

// The name of a file's new copy: the file's name followed by ".new".
std::string NewCopyName(const std::string& fileName);

// Streams the file once through `rewrite` into its new copy (a leftover of that name is
// emptied). When this returns, the copy is complete, on the disk and closed, and the file is as
// it was; the result is the number of changed players. Throws RewriteError saying which file
// and why, having deleted the copy again: the file is then unchanged.
long long WriteNewCopy(platform::FileSystem& files, const std::string& fileName, Rewrite rewrite);

// Deletes the file and gives its complete new copy the file's name. Throws RewriteError that says
// where the content is: in the file with the copy beside it when the deletion failed, only in
// the copy when the rename failed.
void ReplaceWithNewCopy(platform::FileSystem& files, const std::string& fileName);

}  // namespace rewriter
