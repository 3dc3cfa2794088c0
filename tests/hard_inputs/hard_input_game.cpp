/*
 * Generates a small game folder in a temporary place, runs the programs on it and compares its
 * contents before and after. A test builds a HardInputGame, spoils files through its helpers,
 * takes a snapshot, runs a program, and hands the result and a second snapshot to the expectation
 * functions. These judge against reference snapshots of unspoilt games, which are made on first
 * use and then shared by the rest of the process. The comparison works because every game is
 * generated from the same options.
 */
#include "hard_input_game.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>

#include "samplegame/sample_game.h"
#include "samplegame/seeded_random.h"
#include "tests/support/flat_text.h"
#include "tests/support/swap_pair_states.h"

namespace hardinputs {
namespace {

// Small, so that the runs under Wine stay short; every kind of file is there all the same.
samplegame::Options smallGame() {
    samplegame::Options options;
    options.seed = 11;
    options.artArchiveBytes = 8 * 1024;
    options.clubsPerCountry = 1;
    options.playersPerClub = 2;
    return options;
}

// Written as snapshot keys, with forward slashes. Leaving these out lets a snapshot from before
// korvel.exe was copied in equal one from after.
const std::set<std::string> kPrograms = {"pellox_06.exe", "Pellox-UnInstall.exe",
                                         "database/korvel.exe"};

// Searching backwards from position 0 can match only at the start, so this is a prefix test. It
// also accepts folder entries and anything a test adds under database/.
bool isTextFile(const std::string& relative) {
    return relative.rfind("database/", 0) == 0 || relative == "script/Results.txt";
}

Snapshot withoutPrograms(Snapshot snapshot) {
    for (const std::string& program : kPrograms) {
        snapshot.erase(program);
    }
    return snapshot;
}

}  // namespace

HardInputGame::HardInputGame() {
    samplegame::generateGameFolder(folder_.path(), smallGame());
    testsupport::copyProgramInto(folder_.path(), "pellox_06.exe");
}

std::string HardInputGame::read(const std::string& relative) const {
    return testsupport::readFile(path(relative));
}

void HardInputGame::write(const std::string& relative, const std::string& bytes) const {
    testsupport::writeFile(path(relative), bytes);
}

void HardInputGame::makeFolderInsteadOfFile(const std::string& relative) const {
    // The name must be free first: a directory cannot be created where a file still stands.
    std::filesystem::remove(path(relative));
    std::filesystem::create_directory(path(relative));
}

void HardInputGame::makeReadOnly(const std::string& relative) const {
    // All three write bits go together, because Windows keeps a single read-only attribute for a
    // file.
    std::filesystem::permissions(path(relative),
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
}

void HardInputGame::makeOneHugeLine(const std::string& relative) const {
    // Tabs keep the former lines apart without ending the line. The file must not be empty, or the
    // loop below would add nothing and not end. It stops at the first piece that reaches
    // 104,857,600 bytes, so the result may run over by less than one piece.
    const std::string piece = replaced(read(relative), "\r\n", "\t");
    std::string line;
    line.reserve(100u << 20);
    while (line.size() < (100u << 20)) {
        line += piece;
    }
    write(relative, line);
}

Snapshot HardInputGame::snapshot() const {
    return withoutPrograms(samplegame::snapshotFolder(folder_.path()));
}

std::vector<std::string> HardInputGame::textFiles() const {
    std::vector<std::string> files;
    for (const auto& [relative, content] : snapshot()) {
        // Keys ending in '/' are skipped, so that callers can read and write each returned path as
        // a file.
        if (isTextFile(relative) && relative.back() != '/') {
            files.push_back(relative);
        }
    }
    return files;
}

std::vector<std::string> HardInputGame::countryFiles() const {
    std::vector<std::string> files;
    for (const std::string& file : textFiles()) {
        if (file.rfind("database/country", 0) == 0 && file != "database/countries.sav") {
            files.push_back(file);
        }
    }
    return files;
}

platform::ChildResult HardInputGame::install() const {
    return testsupport::runIn(folder_.path(), "pellox_06.exe");
}

platform::ChildResult HardInputGame::uninstall() const {
    // Only the presence of this file matters, so it is empty; the program started is still
    // pellox_06.exe. It is removed again before the result is returned.
    write("Pellox-UnInstall.exe", "");
    const platform::ChildResult run =
        testsupport::runIn(folder_.path(), "pellox_06.exe", {"/uninstall"});
    std::filesystem::remove(path("Pellox-UnInstall.exe"));
    return run;
}

platform::ChildResult HardInputGame::korvel() const {
    const std::string database = path("database");
    // Copied on the first call only, so a test can run the tool twice on one folder. The database
    // folder must exist by then.
    if (!std::filesystem::exists(path("database/korvel.exe"))) {
        testsupport::copyProgramInto(database, "korvel.exe");
    }
    return testsupport::runIn(database, "korvel.exe", {"-run"});
}

const Snapshot& pristine() {
    // The temporary game is gone after this statement; the snapshot was returned by value and
    // outlives it.
    static const Snapshot snapshot = HardInputGame().snapshot();
    return snapshot;
}

Snapshot afterCleanRun(platform::ChildResult (HardInputGame::*program)() const) {
    const HardInputGame game;
    const platform::ChildResult run = (game.*program)();
    // A fatal assertion cannot be used in a function that returns a value, so a failed run is
    // reported and its snapshot is still returned.
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    return game.snapshot();
}

const Snapshot& cleanlyInstalled() {
    static const Snapshot snapshot = afterCleanRun(&HardInputGame::install);
    return snapshot;
}

// Splits at LF only, so "a\rb\nc" becomes "a\rb\r\nc\r\n": the lone CR stays as text and the last
// line gains an end. Empty text stays empty.
std::string withCrLf(const std::string& text) {
    std::string lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::size_t lineEnd = end;
        // One CR is dropped, and only when an LF follows it: a CR that ends the text is content
        // and is kept. The check against start keeps an empty line from looking at the character
        // before it.
        if (lineEnd > start && end < text.size() && text[lineEnd - 1] == '\r') {
            --lineEnd;
        }
        lines.append(text, start, lineEnd - start);
        lines += "\r\n";
        start = end + 1;
    }
    return lines;
}

Snapshot withTextLinesEndedByCrLf(Snapshot snapshot) {
    for (auto& [relative, content] : snapshot) {
        if (isTextFile(relative)) {
            content = withCrLf(content);
        }
    }
    return snapshot;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so `to` may contain `from`, as when CR LF
    // becomes NUL, 0x1A, CR LF. An empty `from` must not be passed, since it would match without
    // end.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string randomBytes(unsigned seed, std::size_t size) {
    std::string bytes(size, '\0');
    samplegame::SeededRandom random(seed, 7);
    random.fill(bytes.data(), bytes.size());
    return bytes;
}

std::string testName(const char* description) {
    std::string name;
    for (const char* c = description; *c != '\0'; ++c) {
        // The cast matters because isalnum is undefined for negative char values.
        // "database/country34.sav" becomes "database_country34_sav"; descriptions within a suite
        // must still differ after this, as test names must be unique.
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

void expectClearResult(const platform::ChildResult& run, int exitCode,
                       const std::vector<std::string>& mentions) {
    // This leaves only this function when it fails; the calling test goes on.
    ASSERT_TRUE(run.started) << run.standardError;
    EXPECT_EQ(run.exitCode, exitCode) << run.standardError;
    if (exitCode != 0) {
        EXPECT_NE(run.standardError, "") << "a failure must say what went wrong";
    }
    const std::string said = test_support::flat(run.standardError);
    for (const std::string& mention : mentions) {
        EXPECT_NE(said.find(mention), std::string::npos)
            << "standard error does not mention " << mention << ":\n"
            << run.standardError;
    }
}

std::vector<Snapshot> installedForms() {
    // A run may stop, or skip the exchange, between a clean install's steps.
    std::vector<Snapshot> forms{cleanlyInstalled()};
    // Both references come from the unspoilt game, so the forms do not include content that a test
    // has spoilt.
    for (Snapshot& state : testsupport::swapPairStates(pristine(), cleanlyInstalled())) {
        forms.push_back(std::move(state));
    }
    return forms;
}

void expectNothingLost(const Snapshot& before, const std::vector<Snapshot>& forms,
                       const Snapshot& after) {
    EXPECT_EQ(testsupport::bytesLost(before, forms, after), 0u);
    for (const auto& [relative, content] : before) {
        // A file such as a test's "art_02.bak" is not in the pristine game, so it must survive
        // byte for byte. Files the game does have may change legitimately and are judged by the
        // byte count above.
        if (pristine().count(relative) == 0) {
            const auto kept = after.find(relative);
            EXPECT_TRUE(kept != after.end() && kept->second == content)
                << relative << " was the player's, and is gone or changed";
        }
    }
}

}  // namespace hardinputs
