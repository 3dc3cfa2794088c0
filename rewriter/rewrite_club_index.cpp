/*
 * Rewrites a file's clubs through a new copy; until the replacement starts, an error's message
 * gains the note that the file is unchanged, keeping its kind.
 */
#include <string>

#include "rewriter/country_file_rewriter.h"
#include "rewriter/new_copy.h"
#include "texts/catalogue.h"

namespace rewriter {

void RewriteClubIndex(platform::FileSystem& files, const std::string& fileName) {
    try {
        WriteNewCopy(files, fileName, Rewrite::clubs).PutOnDisk();
    } catch (const RewriteError& error) {
        throw RewriteError(std::string(error.what()) + " " + texts::say(texts::Text::fileUnchanged),
                           error.kind());
    }
    ReplaceWithNewCopy(files, fileName);
}

}  // namespace rewriter
