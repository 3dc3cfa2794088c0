#pragma once

#include <string>
#include <vector>

#include "fault_run.h"

namespace faults {

// The four starts a player makes in a game folder.
enum class Start { install, uninstallMode, uninstaller, korvel };
constexpr Start kEveryStart[] = {Start::install, Start::uninstallMode, Start::uninstaller,
                                 Start::korvel};
const char* startName(Start start);

// The start's run over the failing layer; the uninstaller's installer runs in-process, plainly.
ProgramRun programOf(Start start);
const StartedProgram* startedBy(Start start);

// The starts a message tells the player to make, in the order it names them, as a player reads
// it: "start pellox_06.exe again", "start Pellox-UnInstall.exe to finish it", "start korvel
// again", "execute the file "Pellox-UnInstall.exe""; "start it again" names the program that
// wrote the message. pellox_06.exe named alone is its plain start.
std::vector<Start> startsAdvised(const std::string& message, Start writtenBy);

}  // namespace faults
