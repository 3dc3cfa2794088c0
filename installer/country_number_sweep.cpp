/*
 * Goes through the country files 1 to 206, moves each to its backup and writes it anew with the
 * numbers 34 and 41 exchanged by CountryNumberLines. A missing file is warned of and skipped; any
 * other failure ends the run.
 */
#include "installer/country_number_sweep.h"

#include "installer/backup_move.h"
#include "installer/file_rewrite.h"
#include "texts/catalogue.h"

namespace installer {

namespace {

// Files left open for the disk at most: a bound on open files.
constexpr std::size_t kFilesLeftForDisk = 64;

std::string countryStem(int n) {
    return "country" + std::to_string(n);
}

}  // namespace

std::string countryLiveName(int n) {
    return "database\\" + countryStem(n) + ".sav";
}

std::string countrySweepBackupName(int n) {
    // For example, 34 gives "database\bak\country34_tmp.sav", but 35 gives
    // "database\bak\country35.sav".
    return "database\\bak\\" + countryStem(n) + (n == 34 || n == 41 ? "_tmp.sav" : ".sav");
}

void sweepCountryNumbers(InstallerContext& context) {
    for (int n = 1; n <= kCountryCount; ++n) {
        const std::string live = countryLiveName(n);
        const std::string backup = countrySweepBackupName(n);
        const BackupMove moved = moveToBackup(context, live, backup);
        context.dot();
        // Tested before `moved`, since the test below would end the run.
        if (moved.liveMissing) {
            context.warn(live, texts::say(texts::Text::isMissing),
                         texts::say(texts::Text::itWasSkipped));
            continue;
        }
        if (!moved.moved) {
            context.fail("", live, texts::say(texts::Text::couldNotBeSetAside), moved.why);
        }
        // A new rule for each file, so that no section state carries over from the last one.
        CountryNumberLines rule;
        failRewrite(context, rewriteFile(context, backup, live, rule), backup, live);
        if (context.output.filesLeftForDisk() == kFilesLeftForDisk) {
            context.putWrittenFilesOnDisk();
        }
    }
    // Takes the files left since the last full batch of 64.
    context.putWrittenFilesOnDisk();
}

}  // namespace installer
