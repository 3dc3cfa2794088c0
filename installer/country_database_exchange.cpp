#include "installer/country_database_exchange.h"

#include "installer/backup_move.h"
#include "installer/country_number_sweep.h"
#include "installer/steps.h"

namespace installer {

const ExchangeForms kPassAForms{"29",
                                "22",
                                ",29",
                                ",22",
                                "{ 41, ",
                                "{ 34, ",
                                "GET_POOL, {41, POOL, 0}",
                                "GET_POOL, {34, POOL, 0}"};
const ExchangeForms kPassBForms{"22",
                                "29",
                                ",22",
                                ",29",
                                "{ 34, ",
                                "{ 41, ",
                                "GET_POOL, {34, POOL, 0}",
                                "GET_POOL, {41, POOL, 0}"};

namespace {

void replacePrefix(std::string& line, std::string_view from, std::string_view to) {
    if (beginsWith(line, from)) {
        line.replace(0, from.size(), to);
    }
}

}  // namespace

void ExchangePassLines::replaceCommaForms(std::string& line) const {
    // A replaced comma form cannot make a new one appear before its end, so searching on from
    // there finds what a search from the start of the line would.
    std::size_t at = line.find(forms_.commaFrom);
    while (at != std::string::npos) {
        line.replace(at, forms_.commaFrom.size(), forms_.commaTo);
        at = line.find(forms_.commaFrom, at + forms_.commaTo.size());
    }
}

void ExchangePassLines::rewrite(std::string& line) {
    state_ = exchangeStateAfter(state_, line);
    switch (state_) {
        case SectionState::competitionPart:
            replacePrefix(line, forms_.pairFrom, forms_.pairTo);
            break;
        case SectionState::competition:
            replacePrefix(line, forms_.braceFrom, forms_.braceTo);
            break;
        case SectionState::teams:
            // Only a line that begins with the pair code has its comma forms rewritten too.
            if (beginsWith(line, forms_.pairFrom)) {
                line.replace(0, forms_.pairFrom.size(), forms_.pairTo);
                replaceCommaForms(line);
            }
            break;
        default:
            break;
    }
    replacePrefix(line, forms_.poolFrom, forms_.poolTo);
}

FileRewrite openRewrite(InstallerContext& context, const std::string& source,
                        const std::string& target) {
    std::string why;
    if (!context.input.open(context.files(), source, &why)) {
        context.input.close();
        return {FileRewrite::Outcome::sourceNotOpened, why};
    }
    if (!context.output.open(context.files(), target, &why)) {
        context.input.close();
        context.output.close();
        return {FileRewrite::Outcome::targetNotOpened, why};
    }
    return {};
}

FileRewrite finishRewrite(InstallerContext& context, const std::string& source) {
    const platform::Status read = context.input.lines().status();
    context.input.close();
    const platform::Status written = context.output.close();
    context.lineBuffer.clear();
    if (!read) {
        return {FileRewrite::Outcome::failed, "reading " + source + " failed: " + read.why};
    }
    if (!written) {
        return {FileRewrite::Outcome::failed, written.why};
    }
    return {};
}

namespace {

const char* const kLive34 = "database\\country34.sav";
const char* const kLive41 = "database\\country41.sav";
const char* const kBackup34 = "database\\bak\\country34.sav";
const char* const kBackup41 = "database\\bak\\country41.sav";

// One exchange pass; true when its target was written completely.
bool runExchangePass(InstallerContext& context, const ExchangeForms& forms,
                     const std::string& source, const std::string& target) {
    ExchangePassLines rule(forms);
    const FileRewrite result = rewriteFile(context, source, target, rule);
    switch (result.outcome) {
        case FileRewrite::Outcome::complete:
            return true;
        case FileRewrite::Outcome::sourceNotOpened:
            context.reportFailure(source, "could not be opened, so " + target + " was not written",
                                  result.why + "; the file is kept");
            break;
        case FileRewrite::Outcome::targetNotOpened:
            context.reportFailure(target, "could not be written",
                                  result.why + "; its content is kept in " + source);
            break;
        case FileRewrite::Outcome::failed:
            context.reportFailure(target, "was not written completely",
                                  result.why + "; its content is kept in " + source);
            break;
    }
    return false;
}

// After only one of the two moves happened: the exchange cannot go on, so the file that was
// set aside goes back to its place.
void putBackLoneBackup(InstallerContext& context, std::size_t index, const char* live,
                       const char* backup) {
    const platform::Status back = context.files().renameFile(backup, live);
    if (back) {
        context.backups.erase(context.backups.begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
    context.reportFailure(backup, std::string("could not be put back to ") + live,
                          back.why + "; the file's content is kept there");
}

}  // namespace

void exchangeCountryDatabases(InstallerContext& context) {
    // A successful move records its backup last.
    const BackupMove moved34 = moveToBackup(context, kLive34, kBackup34);
    const std::size_t index34 = moved34.moved ? context.backups.size() - 1 : 0;
    const BackupMove moved41 = moveToBackup(context, kLive41, kBackup41);
    const std::size_t index41 = moved41.moved ? context.backups.size() - 1 : 0;
    context.dot();

    if (moved34.moved && moved41.moved) {
        // Each backup is safe to delete once the live file written from it is complete.
        if (runExchangePass(context, kPassAForms, "database/bak/country41.sav",
                            "database/country34.sav")) {
            context.markComplete(index41);
        }
        context.dot();
        if (runExchangePass(context, kPassBForms, "database/bak/country34.sav",
                            "database/country41.sav")) {
            context.markComplete(index34);
        }
    } else {
        // Both files must be set aside before either is written, or one country's data would
        // end up under both numbers.
        const char* const notExchanged =
            "could not be set aside, so countries 34 and 41 were not exchanged";
        if (!moved34.moved) {
            context.reportFailure(kLive34, notExchanged, moved34.why);
        }
        if (!moved41.moved) {
            context.reportFailure(kLive41, notExchanged, moved41.why);
        }
        if (moved34.moved) {
            putBackLoneBackup(context, index34, kLive34, kBackup34);
        }
        if (moved41.moved) {
            putBackLoneBackup(context, index41, kLive41, kBackup41);
        }
        context.dot();
    }
    sweepCountryNumbers(context);
}

}  // namespace installer
