#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/in_temporary_folder.h"
#include "uninstaller/folder_facts.h"
#include "uninstaller/next_step.h"
#include "uninstaller/uninstall_record.h"

namespace {

using uninstaller::FolderFacts;
using uninstaller::NextStep;
using Own = FolderFacts::OwnJournal;
using Sweep = FolderFacts::SweepJournal;
using Data = FolderFacts::GameData;

// The text of journal/STATES.md, whose decision table is the expected decision.
constexpr const char kStatesText[] =
#include "states_text.inc"
    ;

const std::map<std::string, NextStep> kSteps = {
    {"stopOnUnreadableJournal", NextStep::stopOnUnreadableJournal},
    {"refuseOwnJournal", NextStep::refuseOwnJournal},
    {"refuseSweepJournal", NextStep::refuseSweepJournal},
    {"refuseKorvelsSweep", NextStep::refuseKorvelsSweep},
    {"missingInstaller", NextStep::missingInstaller},
    {"notPatched", NextStep::notPatched},
    {"startBatchFile", NextStep::startBatchFile},
    {"uninstall", NextStep::uninstall},
    {"resumeBeforeInstaller", NextStep::resumeBeforeInstaller},
    {"finishAfterInstaller", NextStep::finishAfterInstaller},
};

// Every value of each fact, under the name the table gives it.
const std::vector<std::pair<std::string, Own>> kOwn = {{"none", Own::none},
                                                       {"ours", Own::ours},
                                                       {"notOurs", Own::notOurs},
                                                       {"unreadable", Own::unreadable}};
const std::vector<std::pair<std::string, Sweep>> kSweep = {{"none", Sweep::none},
                                                           {"ours", Sweep::ours},
                                                           {"korvels", Sweep::korvels},
                                                           {"notOurs", Sweep::notOurs},
                                                           {"unreadable", Sweep::unreadable}};
const std::vector<std::pair<std::string, Data>> kData = {
    {"patched", Data::patched},
    {"installerJournal", Data::installerJournal},
    {"unpatched", Data::unpatched}};
const std::vector<std::pair<std::string, bool>> kPresence = {{"absent", false}, {"present", true}};

struct Row {
    std::vector<std::string> cells;  // the five facts' cells, then the step
};

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// The rows between the table's markers, without its head and rule lines.
std::vector<Row> decisionTable() {
    const std::string text = kStatesText;
    const std::string begin = "<!-- decision table: begin -->";
    const std::size_t start = text.find(begin);
    const std::size_t end = text.find("<!-- decision table: end -->");
    EXPECT_TRUE(start != std::string::npos && end != std::string::npos && start < end);
    if (start == std::string::npos || end == std::string::npos || start > end) {
        return {};
    }
    std::istringstream lines(text.substr(start + begin.size(), end - start - begin.size()));
    std::vector<Row> rows;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.rfind("| Own", 0) == 0 || line.rfind("|---", 0) == 0) {
            continue;
        }
        Row row;
        std::istringstream cells(line.substr(1));
        for (std::string cell; std::getline(cells, cell, '|');) {
            row.cells.push_back(trimmed(cell));
        }
        EXPECT_EQ(row.cells.size(), 6u) << line;
        EXPECT_EQ(kSteps.count(row.cells.back()), 1u) << "no such step: " << line;
        rows.push_back(row);
    }
    return rows;
}

// "any", one name, or names joined by " or ".
bool matches(const std::string& cell, const std::string& name) {
    if (cell == "any") {
        return true;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = cell.find(" or ", start);
        if (cell.substr(start, end == std::string::npos ? end : end - start) == name) {
            return true;
        }
        if (end == std::string::npos) {
            return false;
        }
        start = end + 4;
    }
}

// Every name a cell uses is one of the fact's values, so that a misspelt cell cannot match
// nothing unseen.
template <typename Value>
void expectKnownNames(const std::string& cell,
                      const std::vector<std::pair<std::string, Value>>& values) {
    if (cell == "any") {
        return;
    }
    std::istringstream names(cell);
    for (std::string name; names >> name;) {
        bool known = name == "or";
        for (const auto& value : values) {
            known = known || value.first == name;
        }
        EXPECT_TRUE(known) << "no such value: " << name << " in \"" << cell << "\"";
    }
}

TEST(NextStep, EveryCombinationOfFolderFactsAsTheStateTableSays) {
    const std::vector<Row> rows = decisionTable();
    ASSERT_FALSE(rows.empty());
    for (const Row& row : rows) {
        expectKnownNames(row.cells[0], kOwn);
        expectKnownNames(row.cells[1], kSweep);
        expectKnownNames(row.cells[2], kData);
        expectKnownNames(row.cells[3], kPresence);
        expectKnownNames(row.cells[4], kPresence);
    }
    int combinations = 0;
    for (const auto& [ownName, own] : kOwn) {
        for (const auto& [sweepName, sweep] : kSweep) {
            for (const auto& [dataName, data] : kData) {
                for (const auto& [installerName, installer] : kPresence) {
                    for (const auto& [batchName, batchFile] : kPresence) {
                        ++combinations;
                        const std::vector<std::string> names{ownName, sweepName, dataName,
                                                             installerName, batchName};
                        const Row* decides = nullptr;
                        for (const Row& row : rows) {
                            bool all = true;
                            for (std::size_t fact = 0; fact < names.size(); ++fact) {
                                all = all && matches(row.cells[fact], names[fact]);
                            }
                            if (all) {
                                decides = &row;
                                break;
                            }
                        }
                        std::string described;
                        for (const std::string& name : names) {
                            described += name + " ";
                        }
                        ASSERT_NE(decides, nullptr) << "no row for " << described;
                        FolderFacts facts;
                        facts.own = own;
                        facts.sweep = sweep;
                        facts.data = data;
                        facts.installerPresent = installer;
                        facts.batchFilePresent = batchFile;
                        EXPECT_EQ(uninstaller::DecideNextStep(facts),
                                  kSteps.at(decides->cells.back()))
                            << described << "-> " << decides->cells.back();
                    }
                }
            }
        }
    }
    EXPECT_EQ(combinations, 4 * 5 * 3 * 2 * 2);
}

// Rows written out, for the cases where a wrong rule costs the player most.
TEST(NextStep, WhatOtherProgramsAndComputersLeaveDecidesNothingByItself) {
    // A stray batch file in a never-patched game: the uninstaller must not delete itself.
    EXPECT_EQ(
        uninstaller::DecideNextStep({Own::none, Sweep::none, Data::unpatched, true, true, ""}),
        NextStep::notPatched);
    // A journal of our name from elsewhere, beside a patched game: left as it is.
    EXPECT_EQ(
        uninstaller::DecideNextStep({Own::notOurs, Sweep::none, Data::patched, true, false, ""}),
        NextStep::refuseOwnJournal);
    // A korvel cut off in a patched game: korvel finishes first, nothing is uninstalled.
    EXPECT_EQ(
        uninstaller::DecideNextStep({Own::none, Sweep::korvels, Data::patched, true, false, ""}),
        NextStep::refuseKorvelsSweep);
    // A patched game without its installer: nothing can be undone.
    EXPECT_EQ(
        uninstaller::DecideNextStep({Own::none, Sweep::none, Data::patched, false, false, ""}),
        NextStep::missingInstaller);
    // Cut off after the installer's complete uninstall, which may have been the installer's
    // last start: the run is finished without it.
    EXPECT_EQ(
        uninstaller::DecideNextStep({Own::ours, Sweep::ours, Data::unpatched, false, false, ""}),
        NextStep::finishAfterInstaller);
}

// The facts as read from a folder: another program's rewritten copies are no input of the
// decision, and a stray batch file beside the installer leaves a never-patched game alone.
class FolderFactsRead : public testsupport::InTemporaryFolder {};

TEST_F(FolderFactsRead, CopiesOfAnotherProgramAndAStrayBatchFileLeaveAnUnpatchedGameAlone) {
    writeFile("pellox_06.exe", "installer");
    writeFile("Pellox-UnInstall.exe", "uninstaller");
    writeFile("Country7.sav", "country file");
    writeFile("Country7.sav.new", "korvel's copy, without its journal");
    writeFile("del_Pellox-UnInstall.bat", "someone's batch file");
    platform::FileSystem& files = platform::realPlatform().files;

    const FolderFacts facts = uninstaller::ReadFolderFacts(files, uninstaller::UninstallRecord{});

    EXPECT_EQ(facts.sweep, Sweep::none);
    EXPECT_EQ(facts.data, Data::unpatched);
    EXPECT_TRUE(facts.batchFilePresent);
    EXPECT_EQ(uninstaller::DecideNextStep(facts), NextStep::notPatched);
}

}  // namespace
