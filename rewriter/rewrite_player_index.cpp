/*
 * Rewrites a file's players in a new copy that is put on the disk before it takes the file's
 * place, with progress reported around it.
 */
#include <string>

#include "rewriter/country_file_rewriter.h"
#include "rewriter/new_copy.h"
#include "rewriter/progress_texts.h"
#include "texts/catalogue.h"

namespace rewriter {

void RewritePlayerIndex(platform::FileSystem& files, const std::string& fileName,
                        ProgressSink& progress) {
    progress.ReportFileStart(FileStartText(fileName));
    long long changedPlayers = 0;
    try {
        WrittenCopy copy = WriteNewCopy(files, fileName, Rewrite::players);
        copy.PutOnDisk();
        changedPlayers = copy.changedPlayers();
    } catch (const RewriteError& error) {
        throw RewriteError(std::string(error.what()) + " " + texts::say(texts::Text::fileUnchanged),
                           error.kind());
    }
    // Outside the try block, because once the replacement has begun its errors can no longer
    // promise an unchanged file.
    ReplaceWithNewCopy(files, fileName);
    progress.ReportFileResult(FileResultText(fileName, changedPlayers));
}

}  // namespace rewriter
