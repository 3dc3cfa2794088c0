#pragma once

#include <string>
#include <vector>

namespace installer {

// A live game file and the backup a run sets it aside as, both named with backslashes.
struct PlannedBackup {
    std::string live;
    std::string backup;
};

// Every backup a run may make, in the order the steps make them. Countries 34 and 41 are set
// aside twice: by the exchange, then by the sweep under "_tmp.sav".
const std::vector<PlannedBackup>& plannedBackups();

}  // namespace installer
