#pragma once

#include <string>
#include <vector>

#include "installer/installer_context.h"

namespace installer {

// A start that finds the record of an earlier run that did not end: undoes that run, or, when
// only its clean-up was left, finishes the clean-up; says in a line or two what it found and
// did, pauses, and returns the exit status. Interrupted itself, the next start carries on.
int recoverEarlierRun(InstallerContext& context, const std::vector<std::string>& recordLines);

}  // namespace installer
