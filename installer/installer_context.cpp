/*
 * Carries out the reporting that the steps share. A warning is printed, sets a flag and lets the
 * run go on; a failure is printed, recorded in `outcome`, and then thrown as RunFailed once both
 * streams are closed.
 */
#include "installer/installer_context.h"

#include "texts/sentence.h"

namespace installer {
namespace {

std::string failureLine(const std::string& subject, const std::string& what,
                        const std::string& why) {
    return texts::sentence({subject, what, why, "", ""});
}

}  // namespace

void InstallerContext::warn(const std::string& subject, const std::string& what,
                            const std::string& why) {
    warned = true;
    // The leading line break ends the row of progress dots, which dot() writes without one.
    console().writeError("\r\n" + std::string(texts::say(texts::Text::warning)) + ": " +
                         failureLine(subject, what, why) + "\r\n");
}

void InstallerContext::tell(const std::string& before, const texts::Failure& failure,
                            platform::ErrorKind cause) {
    console().writeError(before + "\r\n" + texts::sentence(failure) + "\r\n");
    // Only the first failure is recorded; later ones are printed but leave the recorded cause as
    // it is.
    if (!outcome.known()) {
        outcome.cause = cause;
        outcome.file = failure.file;
        outcome.what = failure.what;
        outcome.reason = failure.reason;
    }
}

void InstallerContext::fail(const std::string& stepErrorText, const std::string& subject,
                            const std::string& what, const platform::Status& why) {
    tell(stepErrorText, {subject, what, texts::reasonOf(why), "", ""}, why.kind);
    input.close();
    output.discard();
    // The exception carries only the kind of error, so the text has to be out before this.
    throw RunFailed(why.kind);
}

platform::Entry InstallerContext::lookAt(const std::string& path) {
    const platform::Look look = files().lookAt(path);
    if (!look.status) {
        fail("", path, texts::say(texts::Text::couldNotBeLookedAt), look.status);
    }
    return look.entry;
}

void InstallerContext::putWrittenFilesOnDisk() {
    // An empty result means that no file failed; otherwise the run ends with the path that did.
    if (std::optional<FileNotOnDisk> failed = output.putOnDisk()) {
        fail("", failed->path, texts::say(texts::Text::couldNotBeWrittenCompletely), failed->why);
    }
}

}  // namespace installer
