#pragma once

// The names more than one of our programs know a file by: the files of our own that
// all-or-nothing runs keep in the game folder while they go on (no game file has these names),
// the programs themselves and what one leaves for another. Each name is written here only.
namespace filenames {

// The three programs, by the names they look for each other by and sign their journals with.
inline constexpr char kInstaller[] = "pellox_06.exe";
inline constexpr char kUninstaller[] = "Pellox-UnInstall.exe";
inline constexpr char kKorvel[] = "korvel.exe";
// The installer's marker of an installed patch.
inline constexpr char kOwnMarker[] = "quenvar_06.dontdelete";
// Made by the uninstaller before it starts the installer; the installer writes into it why it
// could not remove the patch.
inline constexpr char kInstallerNote[] = "pellox_06.err";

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

// korvel also runs in the database folder, whose country files the installer changes: each
// looks at the other's journal and lock there before it changes anything.
inline constexpr char kDatabaseSweepRecord[] = "database\\country_sweep.run";
inline constexpr char kDatabaseFilesLock[] = "database\\country_files.lock";
inline constexpr char kFolderAbove[] = "..\\";

}  // namespace filenames
