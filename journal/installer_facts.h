#pragma once

// What the installer's journal says of its run that another program reads: the uninstaller owns
// the installer's runs it starts, and tells by the mode whether a run the installer put right
// was an uninstall (finished, the patch is removed) or an install (undone, it was never there).
namespace journal::installer_facts {

inline constexpr char kProgram[] = "pellox_06";
inline constexpr char kInstallMode[] = "mode install";
inline constexpr char kUninstallMode[] = "mode uninstall";

}  // namespace journal::installer_facts
