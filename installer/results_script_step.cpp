/*
 * Makes the results script's lines for two countries trade their numbers. The live file is renamed
 * to its backup name, then read from there line by line while a new live file is written, with
 * matching lines replaced and the others copied. The rename has to come first, as it frees the
 * live name and gives the copy its source. A step that goes wrong leaves through the context's
 * fail, and the run then closes the input, discards the output and undoes what was done.
 */
#include <string>
#include <string_view>

#include "installer/backups.h"
#include "installer/begins_with.h"
#include "installer/steps.h"
#include "texts/catalogue.h"

namespace installer {
namespace {

constexpr const char* kLiveName = backups::kResultsScript.live;
constexpr const char* kBackupName = backups::kResultsScript.backup;
constexpr char kErrorText[] = "error!!!";

struct ResultsRule {
    std::string_view beginning;
    std::string_view wholeLine;
};

// Tested in this order; the first match replaces the whole line. Rules 1 and 3, and 2 and 4,
// undo each other, so a second run restores the numbers.
constexpr ResultsRule kResultsRules[] = {
    {"34 ; Netherlands", "41 ; Netherlands\t1"},
    {"41 ; San_Marino", "34 ; San_Marino"},
    {"41 ; Netherlands", "34 ; Netherlands\t1"},
    {"34 ; San_Marino", "41 ; San_Marino"},
};

class ResultsScriptSwap {
  public:
    explicit ResultsScriptSwap(InstallerContext& context)
        : context_(context), files_(context.files()) {}

    void run() {
        context_.dot();
        setAside();
        openFiles();
        exchangeLines();
        finish();
    }

  private:
    void setAside() {
        // Only a folder is turned away here; for anything else, a missing script included, the
        // rename's own status decides.
        if (context_.lookAt(kLiveName) == platform::Entry::folder) {
            fail(kLiveName, texts::say(texts::Text::isAFolder),
                 platform::Status::failure(texts::say(texts::Text::folderLeftAsItIs),
                                           platform::ErrorKind::folder));
        }
        const platform::Status renamed = files_.renameFile(kLiveName, kBackupName);
        if (!renamed) {
            fail(kLiveName, texts::say(texts::Text::couldNotBeRenamedTo, {{"file", kBackupName}}),
                 renamed);
        }
    }

    // The source first: the live script is created only once its content is readable.
    void openFiles() {
        platform::Status failure;
        if (!context_.input.open(files_, kBackupName, &failure)) {
            fail(kBackupName, texts::say(texts::Text::cannotBeOpenedForReading), failure);
        }
        if (!context_.output.open(files_, kLiveName, &failure)) {
            fail(kLiveName, texts::say(texts::Text::cannotBeOpenedForWriting), failure);
        }
    }

    void exchangeLines() {
        std::string& line = context_.lineBuffer;
        while (context_.input.lines().readLine(line)) {
            for (const ResultsRule& rule : kResultsRules) {
                if (beginsWith(line, rule.beginning)) {
                    line = rule.wholeLine;
                    context_.dot();
                    // Without this break a line could be changed back: "34 ; Netherlands" becomes
                    // "41 ; Netherlands\t1" by the first rule, which the third would match and
                    // turn into 34 again.
                    break;
                }
            }
            context_.output.lines().writeLine(line);
        }
    }

    void finish() {
        // The end of the loop does not tell a complete file from a read that broke off, so this is
        // asked before the output is closed as finished.
        const platform::Status read = context_.input.lines().status();
        if (!read) {
            fail(kBackupName, texts::say(texts::Text::couldNotBeRead), read);
        }
        context_.input.close();
        // The loop does not look at how each write went, so a failed one has to show here.
        const platform::Status written = context_.output.close();
        if (!written) {
            fail(kLiveName, texts::say(texts::Text::couldNotBeWritten), written);
        }
    }

    [[noreturn]] void fail(const std::string& subject, const std::string& what,
                           const platform::Status& why) {
        context_.fail(kErrorText, subject, what, why);
    }

    InstallerContext& context_;
    platform::FileSystem& files_;
};

}  // namespace

void swapResultsScript(InstallerContext& context) {
    ResultsScriptSwap(context).run();
}

}  // namespace installer
