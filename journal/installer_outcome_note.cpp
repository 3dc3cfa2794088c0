/*
 * Turns an installer outcome into a short text of "key value" lines and back. Writer and reader
 * use the same name tables and the same cleaning of values, so a value written on one line is read
 * as one. The reader is lenient: what it does not know is passed over and the field keeps its
 * default.
 */
#include "journal/installer_outcome_note.h"

#include <array>
#include <utility>

namespace journal {
namespace {

using Folder = InstallerOutcome::Folder;

// The names are part of the note's format. A kind without an entry gets no "cause" line, and the
// reader then leaves the default cause.
constexpr std::array<std::pair<platform::ErrorKind, std::string_view>, 10> kCauses = {{
    {platform::ErrorKind::none, "none"},
    {platform::ErrorKind::notFound, "notFound"},
    {platform::ErrorKind::alreadyExists, "alreadyExists"},
    {platform::ErrorKind::notEmpty, "notEmpty"},
    {platform::ErrorKind::readOnly, "readOnly"},
    {platform::ErrorKind::inUse, "inUse"},
    {platform::ErrorKind::diskFull, "diskFull"},
    {platform::ErrorKind::accessDenied, "accessDenied"},
    {platform::ErrorKind::folder, "folder"},
    {platform::ErrorKind::other, "other"},
}};

constexpr std::array<std::pair<Folder, std::string_view>, 4> kFolders = {{
    {Folder::unknown, "unknown"},
    {Folder::unchanged, "unchanged"},
    {Folder::asBefore, "as-before"},
    {Folder::notYetBack, "not-yet-back"},
}};

// A value stays on its line: line ends and other control characters become blanks.
std::string oneLine(std::string_view value) {
    // "disk\r\nfull\t" becomes "disk full": CR is dropped, LF and tab turn into blanks, and blanks
    // at the end are cut. Blanks at the start stay.
    std::string line;
    for (const char c : value) {
        if (c != '\r') {  // CR LF, as a wrapped text has them, becomes one blank
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // letters outside ASCII would turn into blanks.
            line += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    const std::size_t end = line.find_last_not_of(' ');
    return end == std::string::npos ? "" : line.substr(0, end + 1);
}

}  // namespace

std::string outcomeNoteText(const InstallerOutcome& outcome) {
    std::string text;
    for (const auto& [kind, name] : kCauses) {
        if (kind == outcome.cause) {
            text += "cause " + std::string(name) + "\r\n";
        }
    }
    text += "file " + oneLine(outcome.file) + "\r\n";
    text += "what " + oneLine(outcome.what) + "\r\n";
    text += "reason " + oneLine(outcome.reason) + "\r\n";
    for (const auto& [folder, name] : kFolders) {
        if (folder == outcome.folder) {
            text += "folder " + std::string(name) + "\r\n";
        }
    }
    return text;
}

InstallerOutcome readOutcomeNote(std::string_view text) {
    InstallerOutcome outcome;
    // Bounds the work on an overlong note; a line cut through by the limit is still read as far as
    // it goes.
    text = text.substr(0, kOutcomeNoteLimit);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Splits at the first blank only, so "file my file.dat" gives the value "my file.dat".
        // "file " gives an empty value, while a line with no blank is skipped. If a key comes
        // twice, the later recognised value stands.
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, blank);
        const std::string value = oneLine(line.substr(blank + 1));
        if (key == "cause") {
            for (const auto& [kind, name] : kCauses) {
                if (name == value) {
                    outcome.cause = kind;
                }
            }
        } else if (key == "file") {
            outcome.file = value;
        } else if (key == "what") {
            outcome.what = value;
        } else if (key == "reason") {
            outcome.reason = value;
        } else if (key == "folder") {
            for (const auto& [folder, name] : kFolders) {
                if (name == value) {
                    outcome.folder = folder;
                }
            }
        }
    }
    return outcome;
}

}  // namespace journal
