/*
 * Makes the San Marino and Niederlande entries of the country list change places, six lines each,
 * by writing the list anew from its backup. The live list is first moved to the backup, which is
 * then read twice: the first pass saves one entry of each name, the second writes the list with
 * the saved entries exchanged. If either entry is absent or cut short, the second pass copies the
 * lines as they are and a warning is given. A failed move, open, read or write goes through
 * InstallerContext::fail, which throws, so no later step runs.
 */
#include <array>
#include <string>
#include <string_view>

#include "installer/backup_move.h"
#include "installer/backups.h"
#include "installer/begins_with.h"
#include "installer/file_names.h"
#include "installer/steps.h"
#include "texts/catalogue.h"

namespace installer {
namespace {

constexpr const char* kLiveName = backups::kCountryList.live;
constexpr const char* kBackupName = backups::kCountryList.backup;
// Has to name the same folder as names::kBackupFolder, which checkBackupFolder() looks at
// afterwards.
constexpr char kMakeBackupFolder[] = "md database\\bak";
constexpr char kBackupFolderParent[] = "database";
constexpr char kErrorText[] = "error!!!";

// Both passes test lines against these two names in the same way, so they agree on where an entry
// starts.
constexpr std::string_view kSanMarino = "San Marino";
constexpr std::string_view kNiederlande = "Niederlande";
// A name line and the five lines after it, which are carried along unread.
constexpr int kLinesAfterName = 5;

struct SavedEntry {
    // Index 0 holds the name line, 1 to 5 the lines after it.
    std::array<std::string, 1 + kLinesAfterName> lines;
    bool found = false;
    // False when the reading stopped within the five lines; the rest of the array is then not this
    // entry's, and whatIsMissing() keeps it from being written.
    bool complete = false;
};

class CountryListSwap {
  public:
    explicit CountryListSwap(InstallerContext& context)
        : context_(context), files_(context.files()) {}

    void run() {
        // Without the list there is nothing to set aside: no folder is made for it (md would
        // make "database" too, where it is missing).
        if (context_.exists(kLiveName)) {
            context_.platform.processes.runCommand(kMakeBackupFolder);
            checkBackupFolder();
        }
        context_.dot();
        setAside();
        openSource();
        openTarget();
        collectEntries();
        // Comes before whatIsMissing(), since it checks the first pass for a read error, which
        // would otherwise pass for a missing entry.
        reopenSource();
        const std::string missing = whatIsMissing();
        if (missing.empty()) {
            writeExchanged();
        } else {
            context_.warn(kLiveName, missing, texts::say(texts::Text::listCopiedUnchanged));
            copyUnchanged();
        }
        finish();
    }

  private:
    // The interpreter does not say whether it made the folder: only a folder that is there
    // counts, and what stood in its way is named.
    void checkBackupFolder() {
        // md also complains about a folder that is already there; this look accepts an old folder
        // as well as a new one.
        const platform::Look folder = files_.lookAt(names::kBackupFolder);
        if (folder.status && folder.entry == platform::Entry::folder) {
            return;
        }
        platform::Status why = folder.status;
        if (why && folder.entry == platform::Entry::file) {
            why = platform::Status::failure(texts::say(texts::Text::fileInTheWay),
                                            platform::ErrorKind::alreadyExists);
        } else if (why) {
            // Neither a folder nor a file stands there: if the parent folder cannot be changed,
            // that is the reason given, otherwise the interpreter is named.
            why = files_.checkFolderChangeable(kBackupFolderParent);
            if (why) {
                why = platform::Status::failure(texts::say(texts::Text::interpreterDidNotMake));
            }
        }
        fail(names::kBackupFolder, texts::say(texts::Text::folderNotMade), why);
    }

    void setAside() {
        const BackupMove move = moveToBackup(context_, kLiveName, kBackupName);
        // A missing list is not skipped here as a missing file is in the country number sweep:
        // without a backup the passes have nothing to read.
        if (!move.moved) {
            context_.fail(kErrorText, kLiveName,
                          texts::say(texts::Text::notSetAsideIn, {{"file", names::kBackupFolder}}),
                          move.why);
        }
    }

    // The source first: the live list is emptied only once its content is known to be readable.
    void openSource() {
        platform::Status failure;
        if (!context_.input.open(files_, kBackupName, &failure)) {
            fail(kBackupName, texts::say(texts::Text::cannotBeOpenedForReading), failure);
        }
    }

    void openTarget() {
        platform::Status failure;
        if (!context_.output.open(files_, kLiveName, &failure)) {
            fail(kLiveName, texts::say(texts::Text::cannotBeOpenedForWriting), failure);
        }
    }

    // The second pass reads the list again from its start.
    void reopenSource() {
        checkRead();
        context_.input.close();
        openSource();
    }

    // Takes the five lines without looking at their content, so a name at the start of one of them
    // opens no entry. replaceEntry() skips as many, which keeps both passes in step.
    void readEntry(SavedEntry& entry) {
        entry.found = true;
        entry.lines[0] = context_.lineBuffer;
        // A later entry of the same name resets this too: one cut short at the end of the list
        // makes the entry incomplete, even if an earlier one was whole.
        entry.complete = true;
        for (int i = 1; i <= kLinesAfterName; ++i) {
            if (!context_.input.lines().readLine(entry.lines[i])) {
                entry.complete = false;
                break;
            }
        }
    }

    // First pass: the last entry of each name is the one kept.
    void collectEntries() {
        std::string& line = context_.lineBuffer;
        while (context_.input.lines().readLine(line)) {
            if (beginsWith(line, kSanMarino)) {
                readEntry(sanMarino_);
            } else if (beginsWith(line, kNiederlande)) {
                readEntry(niederlande_);
            }
        }
    }

    std::string whatIsMissing() const {
        std::string missing;
        // Adds at most one clause for each name. With both entries absent the result is two
        // clauses joined by "; "; with both complete it stays empty, which is what run() takes as
        // leave to exchange.
        const auto describe = [&missing](const SavedEntry& entry, std::string_view name) {
            std::string problem;
            if (!entry.found) {
                problem = texts::say(texts::Text::noEntryNamed, {{"name", name}});
            } else if (!entry.complete) {
                problem = texts::say(texts::Text::entryCutShort, {{"name", name}});
            }
            if (!problem.empty()) {
                missing += (missing.empty() ? "" : "; ") + problem;
            }
        };
        describe(sanMarino_, kSanMarino);
        describe(niederlande_, kNiederlande);
        return missing;
    }

    void replaceEntry(const SavedEntry& other) {
        context_.dot();
        for (int i = 0; i < kLinesAfterName; ++i) {
            // The result is not needed here: a read error stays in the status that finish()
            // checks.
            context_.input.lines().readLine(context_.skipBuffer);
        }
        for (const std::string& saved : other.lines) {
            context_.output.lines().writeLine(saved);
        }
    }

    // Second pass: each entry of one name takes the saved entry of the other.
    void writeExchanged() {
        std::string& line = context_.lineBuffer;
        while (context_.input.lines().readLine(line)) {
            if (beginsWith(line, kSanMarino)) {
                replaceEntry(niederlande_);
            } else if (beginsWith(line, kNiederlande)) {
                replaceEntry(sanMarino_);
            } else {
                context_.output.lines().writeLine(line);
            }
        }
    }

    void copyUnchanged() {
        std::string& line = context_.lineBuffer;
        while (context_.input.lines().readLine(line)) {
            context_.output.lines().writeLine(line);
        }
    }

    void checkRead() {
        // readLine() ends both passes in the same way at the end of the list and on an error; the
        // status tells the two apart, so it is asked before the stream is closed.
        const platform::Status read = context_.input.lines().status();
        if (!read) {
            fail(kBackupName, texts::say(texts::Text::couldNotBeRead), read);
        }
    }

    void finish() {
        checkRead();
        context_.input.close();
        // The single writeLine() calls are not checked, so a write error comes to light here.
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
    SavedEntry sanMarino_;
    SavedEntry niederlande_;
};

}  // namespace

void swapCountryList(InstallerContext& context) {
    CountryListSwap(context).run();
}

}  // namespace installer
