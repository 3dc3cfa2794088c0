#include "start_chain.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "filenames/shared_names.h"
#include "samplegame/sample_game.h"

namespace faults {
namespace {

namespace names = filenames;

constexpr int kMostStarts = 3;
const char* const kBatchFile = "del_Pellox-UnInstall.bat";
const char* const kInstallerNote = "pellox_06.err";
const char* const kRecords[] = {names::kUninstallerRecord, names::kCountrySweepRecord,
                                names::kInstallerRecord};
// The status of finishing a journal that stood for no run: none, the start goes on.
constexpr int kNoFinishing = -1;

bool completedStatus(int status) {
    return status == 0 || status == 2;
}

bool has(const Snapshot& seen, const char* path) {
    return seen.count(path) > 0;
}

// The program that finishes the journals it finds: the uninstaller's owns the others.
Start ownerOf(const Snapshot& seen) {
    if (has(seen, names::kUninstallerRecord)) {
        return Start::uninstaller;
    }
    return has(seen, names::kCountrySweepRecord) ? Start::korvel : Start::install;
}

bool owns(Start start, Start owner) {
    return start == owner || (owner == Start::install && start == Start::uninstallMode);
}

// What the player can start: a program that is in the folder (korvel is brought along), and
// not the uninstaller once its batch file, which deletes it at once, has been started (after
// its journal is gone; the fault runs never start it).
bool startable(Start start, const Snapshot& seen) {
    switch (start) {
        case Start::install:
        case Start::uninstallMode:
            return has(seen, "pellox_06.exe");
        case Start::uninstaller:
            return has(seen, "Pellox-UnInstall.exe") &&
                   !(has(seen, kBatchFile) && !has(seen, names::kUninstallerRecord));
        case Start::korvel:
            break;
    }
    return true;
}

bool among(const std::vector<KnownFolder>& folders, const Snapshot& seen) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const KnownFolder& known) { return known.seen == seen; });
}

std::string shown(const RunOutcome& run) {
    std::string text = run.standardError + run.standardOutput;
    for (char& c : text) {
        c = c == '\n' || c == '\r' ? ' ' : c;
    }
    return "exit " + std::to_string(run.exitStatus) + ": " + text.substr(0, 240);
}

std::string difference(const Snapshot& from, const Snapshot& to) {
    std::string text = samplegame::describeDifferences(from, to).substr(0, 240);
    for (char& c : text) {
        c = c == '\n' ? ';' : c;
    }
    return text;
}

}  // namespace

StartChain::StartChain(std::string scratch, KnownFolder before, KnownFolder complete, Start cutOff,
                       std::vector<Snapshot> passingForms)
    : scratch_(std::move(scratch)),
      before_(std::move(before)),
      complete_(std::move(complete)),
      cutOff_(cutOff),
      passingForms_(std::move(passingForms)) {}

// Locks a run that died leaves until the next start takes them say nothing of the game; the
// uninstaller's batch file and the installer's note count by their presence (a power cut may
// take back what they hold; the uninstaller deletes them).
Snapshot StartChain::asSeen(const Snapshot& folder) {
    Snapshot seen = folder;
    for (const char* lock :
         {names::kUninstallerLock, names::kCountryFilesLock, names::kInstallerLock}) {
        seen.erase(lock);
    }
    for (const char* note : {kBatchFile, kInstallerNote}) {
        if (has(seen, note)) {
            seen[note].clear();
        }
    }
    return seen;
}

bool StartChain::journalIn(const Snapshot& seen) {
    return std::any_of(std::begin(kRecords), std::end(kRecords),
                       [&](const char* record) { return has(seen, record); });
}

KnownFolder StartChain::keep(const std::string& folder) {
    const std::string kept = scratch_ + "/kept-" + std::to_string(kept_++);
    std::filesystem::rename(folder, kept);
    return {asSeen(samplegame::snapshotFolder(kept)), kept};
}

const CleanStart& StartChain::cleanStart(Start start, const KnownFolder& from) {
    const auto key = std::make_pair(start, from.seen);
    const auto known = cleanStarts_.find(key);
    if (known != cleanStarts_.end()) {
        return known->second;
    }
    CleanStart clean{from, -1, false};
    if (startable(start, from.seen)) {
        const std::string tried = scratch_ + "/clean";
        copyFolder(from.folder, tried);
        clean.exitStatus =
            runWithFault(tried, FaultPlan{}, programOf(start), startedBy(start)).exitStatus;
        clean.end = keep(tried);
        clean.started = true;
    }
    return cleanStarts_.emplace(key, std::move(clean)).first->second;
}

std::pair<KnownFolder, int> StartChain::settled(const KnownFolder& from) {
    if (!journalIn(from.seen)) {
        return {from, 0};
    }
    const auto known = settledFolders_.find(from.seen);
    if (known != settledFolders_.end()) {
        return known->second;
    }
    const std::string tried = scratch_ + "/settle";
    copyFolder(from.folder, tried);
    // A journal of a run that changed nothing yet stands for no run: the folder without it is
    // where the cut-off run started, and the next start of its program goes on with its own run.
    // (One left at the very end is finished by its program like any other.)
    for (const char* record : kRecords) {
        std::filesystem::remove(tried + "/" + record);
    }
    const Snapshot without = asSeen(samplegame::snapshotFolder(tried));
    if (without == before_.seen) {
        return settledFolders_.emplace(from.seen, std::make_pair(keep(tried), kNoFinishing))
            .first->second;
    }
    copyFolder(from.folder, tried);
    int firstStatus = -1;
    Snapshot seen = from.seen;
    for (int start = 0; start < kMostStarts && journalIn(seen); ++start) {
        const Start owner = ownerOf(seen);
        const int status =
            runWithFault(tried, FaultPlan{}, programOf(owner), startedBy(owner)).exitStatus;
        firstStatus = start == 0 ? status : firstStatus;
        seen = asSeen(samplegame::snapshotFolder(tried));
    }
    return settledFolders_.emplace(from.seen, std::make_pair(keep(tried), firstStatus))
        .first->second;
}

// Every start either happens completely or not at all: the folders the player may mean grow by
// what this start's complete run makes of each of them.
void StartChain::addEveryEnd(Start start, std::vector<KnownFolder>& meant) {
    const std::size_t count = meant.size();
    for (std::size_t i = 0; i < count; ++i) {
        const CleanStart& clean = cleanStart(start, meant[i]);
        if (clean.started && !among(meant, clean.end.seen)) {
            meant.push_back(clean.end);
        }
    }
}

std::vector<std::string> StartChain::checkStart(Start start, const KnownFolder& found,
                                                const KnownFolder& left, const RunOutcome& outcome,
                                                const std::vector<KnownFolder>& meant,
                                                Figures& figures) {
    std::vector<std::string> problems;
    const std::string name = startName(start);
    if (outcome.exitStatus < 0 || outcome.exitStatus > 4) {
        ++figures.notRecovered;
        problems.push_back(name + " ended abnormally, " + shown(outcome));
        return problems;
    }
    const bool journalFound = journalIn(found.seen);
    const auto [finished, finishingStatus] = settled(found);
    if (journalFound && !among(meant, finished.seen)) {
        ++figures.notRecovered;
        problems.push_back("the journals " + name +
                           " found are finished in no state its player meant: " +
                           difference(before_.seen, finished.seen));
    }
    // From where the journals it found are finished: its own complete run, or no more.
    const CleanStart& own = cleanStart(start, finished);
    const KnownFolder leftSettled = journalIn(left.seen) ? settled(left).first : left;
    const bool untouched = left.seen == found.seen;
    // The uninstaller's run begins with the installer's "/uninstall": one cut off and finished
    // by its installer is its own first step done, and it goes on from there.
    const bool ownFirstStepFinished =
        start == Start::uninstaller && cutOff_ == Start::uninstallMode && journalFound &&
        ownerOf(found.seen) == Start::install && finished.seen == complete_.seen;
    const Snapshot& ownEnd =
        ownFirstStepFinished ? cleanStart(start, before_).end.seen : own.end.seen;
    const bool ownRunDone = leftSettled.seen == ownEnd && ownEnd != finished.seen;
    const bool onlyFinished = !untouched && leftSettled.seen == finished.seen;
    if (!untouched && !ownRunDone && !onlyFinished) {
        ++figures.othersChanged;
        problems.push_back(
            name + " changed what its own run must not change (" + shown(outcome) +
            "), from what its own run leaves: " + difference(own.end.seen, leftSettled.seen));
    }

    const bool success = completedStatus(outcome.exitStatus);
    if (ownRunDone) {
        if (!success) {
            ++figures.reportedAsFailed;
            problems.push_back(name + " did its complete run but said " + shown(outcome));
        }
    } else if (onlyFinished && owns(start, ownerOf(found.seen))) {
        // Finishing its own journal, it says what its finishing says.
        if (success != completedStatus(finishingStatus)) {
            ++(success ? figures.unreported : figures.reportedAsFailed);
            problems.push_back(name + " finished its journal with " + shown(outcome) +
                               ", not as its finishing ends, exit " +
                               std::to_string(finishingStatus));
        }
    } else if (success || (outcome.standardError + outcome.standardOutput).empty()) {
        ++figures.unreported;
        problems.push_back(name + " did not do its run, and ended with " + shown(outcome));
    }
    if (!journalIn(left.seen) && !among(meant, left.seen)) {
        ++figures.notRecovered;
        problems.push_back("after " + name + ", a folder no start of its player meant: " +
                           difference(own.end.seen, left.seen));
    }
    return problems;
}

void StartChain::follow(const std::string& folder, Start first, const std::string& where,
                        Figures& figures) {
    std::vector<KnownFolder> meant{before_, complete_};
    std::vector<Start> next{first};
    bool advised = false;
    int starts = 0;
    std::vector<std::string> problems;
    while (starts < kMostStarts && !next.empty()) {
        const Start start = next.front();
        next.erase(next.begin());
        const KnownFolder found{asSeen(samplegame::snapshotFolder(folder)), folder};
        if (!startable(start, found.seen)) {
            if (advised) {
                ++figures.adviceLedNowhere;
                problems.push_back(std::string("advised to start ") + startName(start) +
                                   ", which is not in the folder");
            }
            break;
        }
        addEveryEnd(start, meant);
        // Where the journals it finds are finished, tried in a copy while the folder is as found.
        settled(found);
        const RunOutcome outcome =
            runWithFault(folder, FaultPlan{}, programOf(start), startedBy(start));
        ++starts;
        ++figures.starts;
        const KnownFolder left{asSeen(samplegame::snapshotFolder(folder)), folder};
        const std::vector<std::string> seen =
            checkStart(start, found, left, outcome, meant, figures);
        for (const std::string& problem : seen) {
            problems.push_back("start " + std::to_string(starts) + ": " + problem);
        }
        if (!journalIn(left.seen)) {
            break;
        }
        // The player does what the message says; told nothing, starts again what was cut off.
        const std::vector<Start> told =
            startsAdvised(outcome.standardError + outcome.standardOutput, start);
        advised = !told.empty() || !next.empty();
        if (!told.empty()) {
            next = told;
        } else if (next.empty()) {
            next = {cutOff_};
            ++figures.unadvisedRestarts;
        }
    }

    const Snapshot end = asSeen(samplegame::snapshotFolder(folder));
    if (starts > 0 && journalIn(end)) {
        ++figures.neverFinished;
        problems.push_back("a journal is left after " + std::to_string(starts) + " starts");
        if (advised) {
            ++figures.adviceLedNowhere;
            problems.push_back("the starts the messages advised did not settle the folder");
        }
    }
    // No byte lost: measured against the meant folder that keeps the most.
    std::size_t lost = std::numeric_limits<std::size_t>::max();
    for (const KnownFolder& candidate : meant) {
        std::vector<Snapshot> forms{candidate.seen};
        for (const KnownFolder& other : meant) {
            forms.push_back(other.seen);
        }
        forms.insert(forms.end(), passingForms_.begin(), passingForms_.end());
        lost = std::min(lost, bytesLost(before_.seen, forms, end));
    }
    figures.bytesLost += lost;
    if (lost > 0) {
        problems.push_back(std::to_string(lost) + " bytes lost");
    }
    for (const std::string& problem : problems) {
        figures.problems.push_back(where + ", then " + startName(first) + ": " + problem);
    }
}

}  // namespace faults
