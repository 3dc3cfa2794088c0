/*
 * Reports trouble on standard error and settles whether the run goes on: warn() only sets a flag,
 * while fail() ends the run by throwing. The other two methods pass their failures to fail().
 */
#include "installer/installer_context.h"

namespace installer {
namespace {

std::string failureLine(const std::string& subject, const std::string& what,
                        const std::string& why) {
    std::string line = subject + ": " + what;
    if (!why.empty()) {
        line += ": " + why;
    }
    return line;
}

}  // namespace

void InstallerContext::warn(const std::string& subject, const std::string& what,
                            const std::string& why) {
    warned = true;
    // The line end in front is needed because dot() leaves the console in the middle of a line.
    console().writeError("\r\nwarning: " + failureLine(subject, what, why) + "\r\n");
}

void InstallerContext::fail(const std::string& stepErrorText, const std::string& subject,
                            const std::string& what, const platform::Status& why) {
    // Written before the throw, since RunFailed carries only the error's kind.
    console().writeError(stepErrorText + "\r\n" + failureLine(subject, what, why.why) + "\r\n");
    input.close();
    output.discard();
    throw RunFailed(why.kind);
}

platform::Entry InstallerContext::lookAt(const std::string& path) {
    const platform::Look look = files().lookAt(path);
    if (!look.status) {
        fail("", path, "could not be looked at", look.status);
    }
    return look.entry;
}

void InstallerContext::putWrittenFilesOnDisk() {
    // The file at fault may have been written many files ago, so its path comes from the stream.
    if (std::optional<FileNotOnDisk> failed = output.putOnDisk()) {
        fail("", failed->path, "could not be written completely", failed->why);
    }
}

}  // namespace installer
