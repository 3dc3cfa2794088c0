#pragma once

// Files and command lines of the installer's entry and clean-up.
namespace installer::names {

inline constexpr char kEditor[] = "editor.exe";
inline constexpr char kBetaMarker[] = "quenvar.dontdelete";
inline constexpr char k2005Marker[] = "quenvar_03.dontdelete";
inline constexpr char kOwnMarker[] = "quenvar_06.dontdelete";
inline constexpr char kUninstaller[] = "Pellox-UnInstall.exe";
inline constexpr char kUninstallArgument[] = "/uninstall";

inline constexpr char kPause[] = "pause";
inline constexpr char kDeleteOwnMarker[] = "del quenvar_06.dontdelete";
inline constexpr char kStartEditor[] = "\"editor.exe -master\"";

inline constexpr char kBackupFolder[] = "database\\bak";

// Made by the uninstaller before it starts the installer; the installer writes into it why it
// could not remove the patch (see reason_for_uninstaller.h).
inline constexpr char kUninstallerNote[] = "pellox_06.err";

}  // namespace installer::names
