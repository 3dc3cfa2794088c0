/*
 * Builds a game folder for one test, then lets the test fill it, look into it and run the
 * installer there, with file names taken relative to that folder.
 */
#include "installer_e2e_folder.h"

#include "tests/support/file_contents.h"
#include "tests/support/program_runs.h"

namespace installer_e2e {

// path_ is initialised from folder_, so folder_ must stay declared before it in the class.
GameFolder::GameFolder(const std::string& name) : folder_(name + "-"), path_(folder_.path()) {
    testsupport::copyProgramInto(folder_.path(), "pellox_06.exe");
}

void GameFolder::write(const std::string& relative, const std::string& bytes) const {
    testsupport::writeFile(path_ / relative, bytes);
}

std::string GameFolder::read(const std::string& relative) const {
    return testsupport::readFile(path_ / relative);
}

bool GameFolder::exists(const std::string& relative) const {
    return std::filesystem::exists(path_ / relative);
}

platform::ChildResult GameFolder::runInstaller(const std::vector<std::string>& arguments) const {
    return testsupport::runIn(folder_.path(), "pellox_06.exe", arguments);
}

}  // namespace installer_e2e
