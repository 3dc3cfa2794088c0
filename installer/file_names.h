#pragma once

#include <string>

#include "filenames/shared_names.h"

// Files and command lines of the installer's entry and clean-up; the names other programs know
// too are in filenames/shared_names.h.
namespace installer::names {

inline constexpr char kEditor[] = "editor.exe";
inline constexpr char kBetaMarker[] = "quenvar.dontdelete";
inline constexpr char k2005Marker[] = "quenvar_03.dontdelete";
inline constexpr char kUninstallArgument[] = "/uninstall";

inline constexpr char kPause[] = "pause";
inline const std::string kDeleteOwnMarker = std::string("del ") + filenames::kOwnMarker;
inline constexpr char kStartEditor[] = "\"editor.exe -master\"";

inline constexpr char kBackupFolder[] = "database\\bak";

}  // namespace installer::names
