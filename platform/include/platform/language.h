#pragma once

namespace platform {

// The languages the programs' own texts are written in.
enum class Language { english, german };

// The language the player reads: German when the user's display language is German (on Linux,
// the locale's messages setting), English otherwise.
Language playerLanguage();

}  // namespace platform
