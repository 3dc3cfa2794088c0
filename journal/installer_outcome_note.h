#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace journal {

// What stopped a run of the installer that the uninstaller started: its console window is
// closed by the time the uninstaller tells the player, so the installer leaves this as data in
// the note the uninstaller made, and the uninstaller says it in its own words. One line per
// fact, "<key> <value>": cause (the kind of failure), file, what (what could not be done with
// it), reason (the system's text), folder (what the game folder is now).
struct InstallerOutcome {
    enum class Folder { unknown, unchanged, asBefore, notYetBack };

    platform::ErrorKind cause = platform::ErrorKind::other;
    std::string file;
    std::string what;
    std::string reason;
    Folder folder = Folder::unknown;

    // Whether a failure was recorded (by the installer) or read (by the uninstaller).
    bool known() const { return !file.empty() || !what.empty(); }
};

// A note is read as outside input: no more than this is read, and lines it does not know are
// passed over.
inline constexpr std::size_t kOutcomeNoteLimit = 16 * 1024;

std::string outcomeNoteText(const InstallerOutcome& outcome);
// What the note says; a note without a failure in it (empty, damaged, cut short) reads as one
// that is not known().
InstallerOutcome readOutcomeNote(std::string_view text);

}  // namespace journal
