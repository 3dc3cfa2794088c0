#pragma once

// The files the uninstaller looks for, starts, writes or deletes by name.
namespace uninstaller {

inline constexpr const char* kInstallerFileName = "pellox_06.exe";
inline constexpr const char* kReadmeFileName = "Sorrel-Patch ReadMe.txt";
inline constexpr const char* kSelfDeleteBatchFileName = "del_Pellox-UnInstall.bat";
// The installer's marker of an installed patch.
inline constexpr const char* kOwnMarkerFileName = "quenvar_06.dontdelete";

}  // namespace uninstaller
