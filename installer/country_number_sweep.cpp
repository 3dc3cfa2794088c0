#include "installer/country_number_sweep.h"

#include "installer/backup_move.h"
#include "installer/steps.h"

namespace installer {

namespace {

constexpr int kCountryCount = 206;

std::string countryStem(int n) {
    return "country" + std::to_string(n);
}

}  // namespace

std::string countryLiveName(int n) {
    return "database\\" + countryStem(n) + ".sav";
}

std::string countrySweepBackupName(int n) {
    return "database\\bak\\" + countryStem(n) + (n == 34 || n == 41 ? "_tmp.sav" : ".sav");
}

namespace {

// The backup could not be read or the live file not created: the backup goes back to its
// place, so the live file stays as it was.
void putBack(InstallerContext& context, std::size_t index, const std::string& live,
             const std::string& backup, const std::string& whatFailed) {
    const platform::Status back = context.files().renameFile(backup, live);
    if (back) {
        context.backups.erase(context.backups.begin() + static_cast<std::ptrdiff_t>(index));
        context.reportFailure(live, "left unchanged", whatFailed);
        return;
    }
    context.reportFailure(live, "is missing",
                          whatFailed + "; putting " + backup + " back failed too (" + back.why +
                              "); the file's content is kept there");
}

void sweepOneCountry(InstallerContext& context, int n) {
    const std::string live = countryLiveName(n);
    const std::string backup = countrySweepBackupName(n);
    const BackupMove moved = moveToBackup(context, live, backup);
    context.dot();
    if (!moved.moved) {
        context.reportFailure(live, "could not be set aside, so it was left unchanged", moved.why);
        return;
    }
    const std::size_t index = context.backups.size() - 1;

    CountryNumberLines rule;
    const FileRewrite result = rewriteFile(context, backup, live, rule);
    switch (result.outcome) {
        case FileRewrite::Outcome::complete:
            context.markComplete(index);
            break;
        case FileRewrite::Outcome::sourceNotOpened:
            putBack(context, index, live, backup, backup + " could not be opened: " + result.why);
            break;
        case FileRewrite::Outcome::targetNotOpened:
            putBack(context, index, live, backup, "it could not be created: " + result.why);
            break;
        case FileRewrite::Outcome::failed:
            context.reportFailure(live, "was not written completely",
                                  result.why + "; its content is kept in " + backup);
            break;
    }
}

}  // namespace

void sweepCountryNumbers(InstallerContext& context) {
    for (int n = 1; n <= kCountryCount; ++n) {
        sweepOneCountry(context, n);
    }
}

}  // namespace installer
