#pragma once

// The files the uninstaller looks for, starts, writes or deletes by name.
namespace uninstaller {

inline constexpr const char* kInstallerFileName = "pellox_06.exe";
inline constexpr const char* kReadmeFileName = "Sorrel-Patch ReadMe.txt";
inline constexpr const char* kSelfDeleteBatchFileName = "del_Pellox-UnInstall.bat";
// The installer's marker of an installed patch.
inline constexpr const char* kOwnMarkerFileName = "quenvar_06.dontdelete";
// This program's own name, which the installer looks for before it removes the patch.
inline constexpr const char* kUninstallerFileName = "Pellox-UnInstall.exe";
// The note in which the installer leaves why it could not remove the patch.
inline constexpr const char* kInstallerNoteFileName = "pellox_06.err";

}  // namespace uninstaller
