#pragma once

// The files of our own that all-or-nothing runs keep in the game folder while they go on. No
// game file has these names.
namespace journal::names {

// The installer's journal and lock.
inline constexpr char kInstallerRecord[] = "pellox_06.run";
inline constexpr char kInstallerLock[] = "pellox_06.lock";
// The journal of a sweep over the country files (korvel's, or the uninstaller's own) and the lock
// of the country files, which both take; the uninstaller's lock.
inline constexpr char kCountrySweepRecord[] = "country_sweep.run";
inline constexpr char kCountryFilesLock[] = "country_files.lock";
inline constexpr char kUninstallerLock[] = "Pellox-UnInstall.lock";
// The uninstaller's journal, from its first change to its batch file: it owns the journals of
// the installer and the sweep it runs.
inline constexpr char kUninstallerRecord[] = "Pellox-UnInstall.run";

}  // namespace journal::names
