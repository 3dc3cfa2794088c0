/*
 * Builds the list of live and backup names once and hands out the same one on each call, so the
 * checks before a run and its record go by one plan.
 */
#include "installer/run_plan.h"

#include "installer/backups.h"
#include "installer/country_number_sweep.h"

namespace installer {
namespace {

std::vector<PlannedBackup> makePlan() {
    std::vector<PlannedBackup> plan;
    for (const backups::Backup& backup :
         {backups::kArt01, backups::kArt02, backups::kArt03, backups::kCountryList,
          backups::kResultsScript, backups::kCountry34, backups::kCountry41}) {
        plan.push_back({backup.live, backup.backup});
    }
    // Numbers start at 1 and include kCountryCount; after the seven fixed entries, country 1
    // stands at index 7.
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
