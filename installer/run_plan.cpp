/*
 * Builds the one list of live files and backups that the stale-backup check, the journal and the
 * undo share.
 */
#include "installer/run_plan.h"

#include "installer/art_rules.h"
#include "installer/country_number_sweep.h"
#include "installer/file_names.h"

namespace installer {
namespace {

// Entries and order are also part of the journal's form: readRecordedRun compares a journal with
// this list, so after a change here it refuses journals written before.
std::vector<PlannedBackup> makePlan() {
    std::vector<PlannedBackup> plan;
    for (const ArtArchiveStep* step : {&art01Step(), &art02Step(), &art03Step()}) {
        plan.push_back({step->archive, step->backup});
    }
    plan.push_back({names::kCountryList, names::kCountryListBackup});
    plan.push_back({names::kResultsScript, names::kResultsScriptBackup});
    plan.push_back({countryLiveName(34), names::kCountry34Backup});
    plan.push_back({countryLiveName(41), names::kCountry41Backup});
    for (int n = 1; n <= kCountryCount; ++n) {
        plan.push_back({countryLiveName(n), countrySweepBackupName(n)});
    }
    return plan;
}

}  // namespace

const std::vector<PlannedBackup>& plannedBackups() {
    static const std::vector<PlannedBackup> plan = makePlan();
    return plan;
}

}  // namespace installer
