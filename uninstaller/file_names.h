#pragma once

// The files only the uninstaller writes or deletes by name; the names other programs know too are
// in filenames/shared_names.h.
namespace uninstaller {

inline constexpr const char* kReadmeFileName = "Sorrel-Patch ReadMe.txt";
inline constexpr const char* kSelfDeleteBatchFileName = "del_Pellox-UnInstall.bat";

}  // namespace uninstaller
