#pragma once

#include <optional>

#include "installer/installer_context.h"
#include "installer/run_undo.h"

namespace installer {

// The exchange steps of the run sequence, in the order runSequence calls them. Each exchanges
// the swap pair (countries 34 and 41) in one kind of game file; applied twice, a step gives back
// what it started from. A failure throws RunFailed.
void swapArt01(InstallerContext& context);
void swapArt02(InstallerContext& context);
void swapArt03(InstallerContext& context);
void swapCountryList(InstallerContext& context);
void swapResultsScript(InstallerContext& context);
void exchangeCountryDatabases(InstallerContext& context);  // ends with sweepCountryNumbers

// Deletes the backups of a complete run and, if the run made it, the backup folder; returns
// what could not be deleted.
std::optional<Problem> cleanUpBackups(InstallerContext& context, const RecordedRun& run);

}  // namespace installer
