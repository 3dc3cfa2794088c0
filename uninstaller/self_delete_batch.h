#pragma once

#include <string_view>

#include "platform/file_system.h"

namespace uninstaller {

// The batch file that deletes the uninstaller once its process has let go of the file, then
// itself. It retries at once and then once a second, and gives up after about a minute, so an
// uninstaller file that can never be deleted (read-only, say) does not keep a hidden command
// interpreter running for ever. Lines end in CR LF; the last has no line end.
std::string_view selfDeleteBatchText();

// Creates or empties "del_Pellox-UnInstall.bat" in the current folder and writes the batch
// into it. Throws UninstallError naming the file and the reason when it cannot be written
// completely; a partly written batch file is deleted again so it cannot be started later.
void WriteSelfDeleteBatch(platform::FileSystem& files);

}  // namespace uninstaller
