#include <string>

#include "rewriter/country_file_rewriter.h"
#include "rewriter/new_copy.h"

namespace rewriter {

namespace {

const std::string kPlayerOpeningLine = "%INDEX%PLAYER";
constexpr int kLinesBeforeCountry = 6;       // line 7: the player's country number
constexpr int kLinesBeforeRetirement = 100;  // line 108: the player's retirement state
const std::string kRetiringCountry = "34";
const std::string kRetiring = "3";
const std::string kStaying = "2";

}  // namespace

void RewritePlayerIndex(platform::FileSystem& files, const std::string& fileName,
                        ProgressSink& progress) {
    progress.ReportFileStart(fileName + " ...");

    long long changedPlayers = 0;
    {
        NewCopy copy(files, fileName);
        copy.passOn();  // the first line, an empty one for an empty file
        // An opening line at the very end has been written already.
        while (copy.passOnThrough(kPlayerOpeningLine)) {
            copy.passOn(kLinesBeforeCountry);
            copy.passOn();  // line 7
            const bool marked = copy.line() == kRetiringCountry;
            copy.passOn(kLinesBeforeRetirement);
            copy.readNext();  // line 108
            if (marked && copy.line() == kRetiring) {
                copy.write(kStaying);
                ++changedPlayers;
            } else {
                copy.write(copy.line());
            }
        }
        copy.replaceOriginal();
    }

    // Five blanks clear what is left of the start text's three dots.
    progress.ReportFileResult("\r" + fileName + ": " + std::to_string(changedPlayers) + "     ");
}

}  // namespace rewriter
