#pragma once

// The uninstaller's one message that users have always seen, exactly so, in every language. Its
// other texts are in the catalogue (texts/catalogue.h).
namespace uninstaller::messages {

inline constexpr char kMissingInstaller[] = "FATAL ERROR: missing file \"pellox_06.exe\"";

}  // namespace uninstaller::messages
