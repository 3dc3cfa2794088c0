#include "installer/country_database_exchange.h"

#include "installer/backup_move.h"
#include "installer/backups.h"
#include "installer/begins_with.h"
#include "installer/country_number_sweep.h"
#include "installer/file_rewrite.h"
#include "installer/steps.h"
#include "texts/catalogue.h"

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

namespace {

const std::string kLive34 = backups::kCountry34.live;
const std::string kLive41 = backups::kCountry41.live;

// The sweep sets the pass's file aside and rewrites it at once, so it is left to the cache: no
// mark of the journal relies on it, as the sweep's own file of the country is on the disk before
// the run is marked complete, and an undo deletes it unread to put back the exchange's backup,
// which is the game's own file, moved and never written. So no old content goes on its account.
void runExchangePass(InstallerContext& context, const ExchangeForms& forms,
                     const std::string& source, const std::string& target) {
    ExchangePassLines rule(forms);
    failRewrite(context, rewriteFile(context, source, target, rule, RewrittenFile::rewrittenAtOnce),
                source, target);
}

void setAside(InstallerContext& context, const std::string& live, const std::string& backup) {
    const BackupMove move = moveToBackup(context, live, backup);
    if (!move.moved) {
        context.fail("", live, texts::say(texts::Text::couldNotBeSetAside), move.why);
    }
}

}  // namespace

void exchangeCountryDatabases(InstallerContext& context) {
    for (const std::string& live : {kLive34, kLive41}) {
        if (context.lookAt(live) == platform::Entry::folder) {
            context.fail("", live, texts::say(texts::Text::isAFolder),
                         platform::Status::failure(texts::say(texts::Text::folderLeftAsItIs),
                                                   platform::ErrorKind::folder));
        }
    }
    // Both files must be there before either is set aside, or one country's data would end up
    // under both numbers. A missing one is skipped by design: the sweep still runs.
    const bool both = context.isFile(kLive34) && context.isFile(kLive41);
    if (both) {
        setAside(context, kLive34, backups::kCountry34.backup);
        setAside(context, kLive41, backups::kCountry41.backup);
    }
    context.dot();
    if (both) {
        runExchangePass(context, kPassAForms, backups::kCountry41.backup, kLive34);
        context.dot();
        runExchangePass(context, kPassBForms, backups::kCountry34.backup, kLive41);
    } else {
        const std::string& missing = context.isFile(kLive34) ? kLive41 : kLive34;
        context.warn(missing, texts::say(texts::Text::isMissing),
                     texts::say(texts::Text::countriesNotExchanged));
        context.dot();
    }
    sweepCountryNumbers(context);
}

}  // namespace installer
