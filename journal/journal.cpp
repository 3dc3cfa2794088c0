/*
 * Turns a run's journal into text lines and back, without touching the disk itself. planLines and
 * markLine produce the lines; parseJournal takes the same prefixes off again and refuses whatever
 * does not fit the grammar. It works as a small state machine: header, program, then facts,
 * children and sides in any mix until the plan line, and only marks after that. Paths read from
 * the text pass isPathInsideFolder before a run can be put right with them.
 */
#include "journal/journal.h"

#include <algorithm>

#include "texts/catalogue.h"

namespace journal {
namespace {

constexpr char kHeader[] = "pellox journal 1";
constexpr char kHeaderPrefix[] = "pellox journal ";
// The first lines of the records the patch wrote before this format.
constexpr const char* kOlderHeaders[] = {"pellox_06 run record", "country files rewritten by",
                                         "delete ", "planned"};
constexpr char kProgram[] = "program ";
constexpr char kFact[] = "fact ";
constexpr char kChild[] = "child ";
constexpr char kSideOld[] = "side old ";
constexpr char kSideNew[] = "side new ";
constexpr char kArrow[] = " -> ";
constexpr char kPlanned[] = "planned";
constexpr char kReached[] = "reached ";

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The caller has checked the prefix already: substr throws when the line is shorter than it.
std::string after(const std::string& line, const char* prefix) {
    return line.substr(std::char_traits<char>::length(prefix));
}

bool isPrintable(const std::string& text) {
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would be
    // negative and count as control characters. Empty text fails too, so a key with nothing after
    // it is refused.
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

// What a first line other than this format's header says of the file.
Verdict headerVerdict(const std::string& firstLine) {
    for (const char* older : kOlderHeaders) {
        if (startsWith(firstLine, older)) {
            return Verdict::olderVersion;
        }
    }
    // Any other version number lands here, so "pellox journal 2" gives olderVersion too.
    return startsWith(firstLine, kHeaderPrefix) ? Verdict::olderVersion : Verdict::foreign;
}

// The first line cut short while it was written: a beginning of it with its line end, and after
// that at most zero bytes, which a file system may show where a power cut came before the data.
bool isHeaderCutShort(const std::string& text) {
    const std::string headerLine = std::string(kHeader) + "\r\n";
    // Without a zero byte find returns npos, and min makes that the whole length. "pellox jour"
    // followed by zeros gives 11, and those 11 bytes must match the start of the 18-byte header
    // line. Empty text gives 0 and passes.
    const std::size_t written = std::min(text.find('\0'), text.size());
    return written <= headerLine.size() && headerLine.compare(0, written, text, 0, written) == 0 &&
           text.find_first_not_of('\0', written) == std::string::npos;
}

bool parseSide(const std::string& line, Holds holds, Journal& journal) {
    const std::string rest = after(line, holds == Holds::oldContent ? kSideOld : kSideNew);
    const std::size_t arrow = rest.find(kArrow);
    if (arrow == std::string::npos) {
        return false;
    }
    // The array's size counts its closing zero, so 4 characters are skipped: in "a.dat -> a.new"
    // the arrow is at 5 and the side name starts at 9.
    SideFile side{rest.substr(0, arrow), rest.substr(arrow + sizeof kArrow - 1), holds};
    // Were both names the same, deleting the side file would delete the live one.
    if (!isPathInsideFolder(side.live) || !isPathInsideFolder(side.side) ||
        side.live == side.side) {
        return false;
    }
    journal.sides.push_back(std::move(side));
    return true;
}

}  // namespace

bool Journal::hasFact(const std::string& fact) const {
    return std::find(facts.begin(), facts.end(), fact) != facts.end();
}

bool Journal::hasReached(const std::string& mark) const {
    return std::find(reached.begin(), reached.end(), mark) != reached.end();
}

std::vector<std::string> planLines(const Journal& journal) {
    // parseJournal expects the program on the second line, so this order is part of the format.
    // Values are not checked here: an empty program would read back as damaged.
    std::vector<std::string> lines{kHeader, kProgram + journal.program};
    for (const std::string& fact : journal.facts) {
        lines.push_back(kFact + fact);
    }
    for (const std::string& child : journal.children) {
        lines.push_back(kChild + child);
    }
    for (const SideFile& side : journal.sides) {
        lines.push_back((side.holds == Holds::oldContent ? kSideOld : kSideNew) + side.live +
                        kArrow + side.side);
    }
    lines.push_back(kPlanned);
    return lines;
}

std::string markLine(const std::string& mark) {
    return kReached + mark;
}

Verdict parseJournal(const std::vector<std::string>& lines, Journal& journal,
                     const std::string& unfinished) {
    journal = Journal{};
    if (lines.empty()) {
        if (isHeaderCutShort(unfinished)) {
            return Verdict::ours;
        }
        // The whole header followed by something other than its line end, such as "pellox journal
        // 1x", is damage and not another version.
        return startsWith(unfinished, kHeader) ? Verdict::damaged : headerVerdict(unfinished);
    }
    if (lines[0] != kHeader) {
        return headerVerdict(lines[0]);
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        bool understood = true;
        // Tested first, so that a fact or side line after the plan is refused and cannot add to
        // it.
        if (journal.planned) {
            // After the plan only marks follow.
            understood = startsWith(line, kReached) && isPrintable(after(line, kReached));
            if (understood) {
                journal.reached.push_back(after(line, kReached));
            }
        } else if (i == 1) {
            understood = startsWith(line, kProgram) && isPrintable(after(line, kProgram));
            journal.program = understood ? after(line, kProgram) : "";
        } else if (startsWith(line, kFact)) {
            understood = isPrintable(after(line, kFact));
            journal.facts.push_back(after(line, kFact));
        } else if (startsWith(line, kChild)) {
            understood = isPathInsideFolder(after(line, kChild));
            journal.children.push_back(after(line, kChild));
        } else if (startsWith(line, kSideOld)) {
            understood = parseSide(line, Holds::oldContent, journal);
        } else if (startsWith(line, kSideNew)) {
            understood = parseSide(line, Holds::newContent, journal);
        } else if (line == kPlanned) {
            journal.planned = true;
        } else {
            understood = false;
        }
        if (!understood) {
            // The journal keeps what was read so far, possibly with the refused value in it, so
            // its content counts only with the verdict ours.
            return Verdict::damaged;
        }
    }
    // Also reached without a plan line; the caller tells by journal.planned whether the run may
    // have changed files.
    return Verdict::ours;
}

bool isPathInsideFolder(const std::string& path) {
    // A colon would name a drive or, on NTFS, a stream of a file.
    if (!isPrintable(path) || path.find(':') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find_first_of("\\/", start);
        // For the last part the length is npos, which takes the rest. "data\..\x" fails at its
        // second part, and "data\" at the empty one after the separator.
        const std::string part = path.substr(start, end == std::string::npos ? end : end - start);
        // An empty first part is a root; a part of dots only is "." or ".." (or a name Windows
        // would take for one).
        if (part.empty() || part.find_first_not_of('.') == std::string::npos) {
            return false;
        }
        if (end == std::string::npos) {
            return true;
        }
        start = end + 1;
    }
}

std::string describe(Verdict verdict) {
    switch (verdict) {
        case Verdict::ours:
            return texts::say(texts::Text::journalOfThisPatch);
        case Verdict::olderVersion:
            return texts::say(texts::Text::journalOfAnotherVersion);
        case Verdict::foreign:
            return texts::say(texts::Text::notAJournalOfThisPatch);
        case Verdict::damaged:
            return texts::say(texts::Text::journalDamaged);
    }
    return "";
}

}  // namespace journal
