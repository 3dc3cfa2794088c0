/*
 * Gives each of a player's four starts its label and its run, and reads from a program's message
 * which starts it advises. The message is joined into flat, lower-case text and scanned from every
 * position for a verb with a known program name, or "it", right behind it. The answer comes as
 * Start values, which programOf and startedBy turn into runs.
 */
#include "player_advice.h"

#include <algorithm>
#include <cctype>

#include "rewriter_fault_game.h"
#include "tests/support/flat_text.h"

namespace faults {
namespace {

std::string lowerCase(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char above 127 may be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool startsWith(const std::string& text, std::size_t at, const std::string& word) {
    return text.compare(at, word.size(), word) == 0;
}

}  // namespace

const char* startName(Start start) {
    // Indexed by the enum's value, so the order here must follow that of Start.
    static const char* const names[] = {"install", "uninstall_mode", "uninstaller", "korvel"};
    return names[static_cast<int>(start)];
}

ProgramRun programOf(Start start) {
    switch (start) {
        case Start::install:
            return runInstallerPlainStart;
        case Start::uninstallMode:
            return runInstallerUninstall;
        case Start::uninstaller:
            return runUninstaller;
        case Start::korvel:
            break;
    }
    return runKorvel;
}

const StartedProgram* startedBy(Start start) {
    // Static because callers get a pointer to it, which must outlive the call. Its empty plan
    // gives the installer no fault of its own.
    static const StartedProgram installer{runInstallerUninstall, FaultPlan{}, true};
    return start == Start::uninstaller ? &installer : nullptr;
}

std::vector<Start> startsAdvised(const std::string& message, Start writtenBy) {
    struct Named {
        const char* words;
        Start start;
    };
    // Longest first: "korvel.exe" before "korvel".
    static const Named kNames[] = {{"pellox_06.exe", Start::install},
                                   {"pellox-uninstall.exe", Start::uninstaller},
                                   {"korvel.exe", Start::korvel},
                                   {"korvel", Start::korvel}};
    // Read as a player reads it: the console's wrapped lines joined again.
    const std::string text = lowerCase(test_support::flat(message));
    std::vector<Start> starts;
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::size_t name = std::string::npos;
        // A word of its own: "restart" is not "start".
        if (at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1]))) {
            continue;
        }
        for (const char* verb : {"start ", "execute the file \""}) {
            if (startsWith(text, at, verb)) {
                name = at + std::string(verb).size();
                break;
            }
        }
        if (name == std::string::npos) {
            continue;
        }
        // In "start it again" the name begins at 6, where "it " stands, so the message's writer is
        // added.
        if (startsWith(text, name, "it ")) {
            starts.push_back(writtenBy);
            continue;
        }
        for (const Named& named : kNames) {
            const std::string words = named.words;
            const std::size_t end = name + words.size();
            // For "start korvel again" the name begins at 6 and ends at 12, a space, so it counts;
            // a letter or digit there would make it a longer word.
            const bool wholeName =
                end >= text.size() || !std::isalnum(static_cast<unsigned char>(text[end]));
            if (startsWith(text, name, words) && wholeName) {
                starts.push_back(named.start);
                break;
            }
        }
    }
    return starts;
}

}  // namespace faults
