#pragma once

#include <string>
#include <vector>

// The journal every all-or-nothing run of the three programs keeps in the game folder: one
// format for all of them. A header line with the format's version, the program that wrote it,
// a few named facts, the side files of the run (each beside its live file, holding the live
// file's old content or its new one), the line that ends the plan, and the marks the run reached
// after it. Written before the run changes anything; deleted when the run is over.
namespace journal {

enum class Holds { oldContent, newContent };

// A file the run keeps beside a live file of the game while it goes on.
struct SideFile {
    std::string live;
    std::string side;
    Holds holds = Holds::oldContent;

    bool operator==(const SideFile& other) const {
        return live == other.live && side == other.side && holds == other.holds;
    }
};

// The mark every run reaches once its new content is complete and on the disk: from then on an
// interrupted run is rolled forward, before it rolled back.
inline constexpr char kCommitted[] = "committed";

struct Journal {
    std::string program;
    std::vector<std::string> facts;
    std::vector<std::string> children;  // the journals of runs this run started and owns
    std::vector<SideFile> sides;
    // The plan line is there: every line before it is on the disk, and the run may have changed
    // files after it. Without it the run changed nothing yet.
    bool planned = false;
    std::vector<std::string> reached;  // marks, in the order the run reached them

    bool hasFact(const std::string& fact) const;
    bool hasReached(const std::string& mark) const;
};

// The lines of a journal's plan, up to and including the plan line.
std::vector<std::string> planLines(const Journal& journal);
// The line that records a mark.
std::string markLine(const std::string& mark);

// What a journal's text turned out to be. Anything but `ours` leaves the journal where it is:
// the program changes nothing and says so.
enum class Verdict {
    ours,          // this format, every line understood
    olderVersion,  // written by an earlier version of the patch
    foreign,       // not a journal of this patch at all
    damaged,       // a line that no run writes, or a path outside the game folder
};

// Reads the complete lines of a journal's text. A last line without its line end was never
// completely written (a power cut while it was written) and does not count; `unfinished` is that
// line. Without any complete line, the file is a journal cut short only if that line is a
// beginning of this format's first line.
Verdict parseJournal(const std::vector<std::string>& lines, Journal& journal,
                     const std::string& unfinished = "");

// A path a run may name: relative to the game folder and inside it. No drive, no root, no ".",
// "..", or empty part, no control character.
bool isPathInsideFolder(const std::string& path);

// What a verdict means for the player, as the end of a sentence about the journal's file.
std::string describe(Verdict verdict);

}  // namespace journal
