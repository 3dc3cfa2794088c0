#pragma once

#include <string>
#include <vector>

#include "testing/child_process.h"
#include "tests/support/file_contents.h"
#include "tests/support/no_byte_lost.h"
#include "tests/support/program_runs.h"
#include "tests/support/temporary_folder.h"

// What the hard-input tests share: a small generated game folder with the real programs in it,
// spoilt by a test the way a player's folder may be, and the checks that nothing was lost.
namespace hardinputs {

using testsupport::Snapshot;

class HardInputGame {
  public:
    // A small sample game with the installer in it.
    HardInputGame();

    std::string path(const std::string& relative) const { return folder_.file(relative); }
    std::string read(const std::string& relative) const;
    void write(const std::string& relative, const std::string& bytes) const;
    void makeFolderInsteadOfFile(const std::string& relative) const;
    void makeReadOnly(const std::string& relative) const;
    // The file's own text, its line ends taken out, repeated to a single line of 100 MB.
    void makeOneHugeLine(const std::string& relative) const;
    // The folder's files, without the programs a test put in.
    Snapshot snapshot() const;
    // Every text file of the game: the country list, the country files, the results script.
    std::vector<std::string> textFiles() const;
    // The 206 country files, "database/country<n>.sav".
    std::vector<std::string> countryFiles() const;

    platform::ChildResult install() const;
    // "/uninstall" as the uninstaller starts it: only with the uninstaller beside the installer.
    platform::ChildResult uninstall() const;
    // The retirement tool in the database folder, started as "korvel -run".
    platform::ChildResult korvel() const;

  private:
    testsupport::TemporaryFolder folder_;
};

// The unspoilt game after a clean run of `program` (the installer or the tool).
Snapshot afterCleanRun(platform::ChildResult (HardInputGame::*program)() const);
// The folder of a clean install of the unspoilt game: what each file legitimately becomes.
const Snapshot& cleanlyInstalled();
// The unspoilt game as generated.
const Snapshot& pristine();

// `text` as the line writer writes it back: every line, the last one too, ended by CR LF.
std::string withCrLf(const std::string& text);
// The snapshot with every text file's line ends made CR LF.
Snapshot withTextLinesEndedByCrLf(Snapshot snapshot);

// `text` with every `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to);

// Bytes of `seed`'s random stream: every byte value, line ends, NUL and 0x1A among them.
std::string randomBytes(unsigned seed, std::size_t size);

// A case's description as a test name: letters and digits kept, everything else '_'.
std::string testName(const char* description);

// Expects `run` to have ended with `exitCode`, and a failure to have said on standard error
// what went wrong, naming every text of `mentions`.
void expectClearResult(const platform::ChildResult& run, int exitCode,
                       const std::vector<std::string>& mentions);

// What an install may legitimately make of each file: a clean install's result, and the states
// of the swap pair a run passes through.
std::vector<Snapshot> installedForms();

// Expects no byte of `before` lost in `after` (each file as it was, or in one of the `forms`),
// and every file of `before` that the unspoilt game does not have (a backup left by an earlier
// run, say) unchanged.
void expectNothingLost(const Snapshot& before, const std::vector<Snapshot>& forms,
                       const Snapshot& after);

}  // namespace hardinputs
