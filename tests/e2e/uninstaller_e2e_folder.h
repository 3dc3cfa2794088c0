#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "testing/child_process.h"
#include "tests/support/temporary_folder.h"

namespace uninstaller_e2e {

// A generated game folder, temporary, with the three programs' files a player copies in.
class PatchedGameFolder {
  public:
    // `withInstaller`: copy pellox_06.exe in too.
    PatchedGameFolder(const std::string& name, bool withInstaller);
    // A copy of everything in `original`.
    PatchedGameFolder(const std::string& name, const PatchedGameFolder& original);
    ~PatchedGameFolder();

    const std::filesystem::path& path() const { return path_; }
    bool exists(const std::string& relative) const;
    std::map<std::string, std::string> snapshot() const;

    // Runs a program of the folder in the folder, standard input an empty file so that every
    // wait for a key, the installer's started by the uninstaller included, ends at once.
    platform::ChildResult run(const std::string& program) const;

    // Puts the stand-in for the installer in place of pellox_06.exe, with its settings (see
    // installer_stand_in.cpp); it runs the real installer from the build folder.
    void useInstallerStandIn(const std::vector<std::string>& settings) const;
    // A path beside the folder, outside it, for files that must not show in its snapshot.
    std::filesystem::path besideFolder(const std::string& suffix) const;
    const std::filesystem::path& emptyInput() const { return emptyInput_; }

    // Waits up to `seconds` for the path to disappear; true when it did.
    bool waitUntilGone(const std::string& relative, int seconds) const;

  private:
    testsupport::TemporaryFolder folder_;
    std::filesystem::path path_;
    std::filesystem::path emptyInput_;
};

// The folder of the running test program, where the programs under test are built.
std::filesystem::path buildOutputFolder();

// What a game folder must look like after the uninstaller, given how it looked before the
// install: the patch's flags gone with their folders, each league badge of the pair replaced by
// its saved copy where one was set aside and gone where none was, the patch's programs and
// readme gone, every other byte as it was.
std::map<std::string, std::string> expectedAfterUninstall(
    const std::map<std::string, std::string>& beforeInstall);

// How a run of the uninstaller ended, and the message it showed: on Windows the text of its
// message box, which the window probe reads and confirms; natively its standard error.
struct UninstallerEnd {
    platform::ChildResult run;
    std::string message;
};

// Runs `program` (an uninstaller) with `workingFolder` as its current folder and `input` as
// standard input. `expectMessage`: a message box is expected, and confirmed, on Windows.
UninstallerEnd runUninstaller(const std::filesystem::path& program,
                              const std::filesystem::path& workingFolder,
                              const std::filesystem::path& input, bool expectMessage);

}  // namespace uninstaller_e2e
