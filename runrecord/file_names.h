#pragma once

// The files of our own that all-or-nothing runs keep in the game folder while they go on. No
// game file has these names.
namespace runrecord::names {

// The installer's run record and lock.
inline constexpr char kInstallerRecord[] = "pellox_06.run";
inline constexpr char kInstallerLock[] = "pellox_06.lock";
// The country file rewriter's run record (korvel and the uninstaller's sweep share it) and the
// locks of korvel and of the uninstaller.
inline constexpr char kCountrySweepRecord[] = "country_sweep.run";
inline constexpr char kKorvelLock[] = "korvel.lock";
inline constexpr char kUninstallerLock[] = "Pellox-UnInstall.lock";
// The uninstaller's record of a run past the installer's complete uninstall: what its removal of
// the patch's pictures deletes.
inline constexpr char kUninstallerRecord[] = "Pellox-UnInstall.run";

}  // namespace runrecord::names
