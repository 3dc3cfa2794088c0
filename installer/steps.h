#pragma once

#include "installer/installer_context.h"

namespace installer {

// The exchange steps of the run sequence, in the order runSequence calls them. Each exchanges
// the swap pair (countries 34 and 41) in one kind of game file; applied twice, a step gives back
// what it started from.
void swapArt01(InstallerContext& context);
void swapArt02(InstallerContext& context);
void swapArt03(InstallerContext& context);
void swapCountryList(InstallerContext& context);
void swapResultsScript(InstallerContext& context);
void exchangeCountryDatabases(InstallerContext& context);  // ends with sweepCountryNumbers
void sweepCountryNumbers(InstallerContext& context);
void cleanUpBackups(InstallerContext& context);

}  // namespace installer
