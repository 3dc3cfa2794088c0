#pragma once

#include <optional>
#include <vector>

#include "installer/installer_context.h"
#include "installer/run_plan.h"
#include "installer/run_undo.h"
#include "platform/file_system.h"

namespace installer {

// A game file that was read-only before the run is read-only again after it (a folder copied
// from a CD has the attribute on every file). Its first backup kept the attribute, since a
// rename or a move keeps it, while the file written anew has none: the backup hands it back, and
// loses it itself, so that it can be deleted without a complaint. Changes nothing for a backup
// that is not there or not read-only. Returns the game file that could not take the attribute
// back, and why: the run is complete all the same, and the file is whole.
[[nodiscard]] std::optional<Problem> handBackReadOnly(platform::FileSystem& files,
                                                      const PlannedBackup& backup);

// A warning for each game file that lost its read-only attribute: the run completes with
// warnings.
void warnOfAttributesNotGivenBack(InstallerContext& context, const std::vector<Problem>& lost);

}  // namespace installer
