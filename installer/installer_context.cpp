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
    console().writeError("\r\nwarning: " + failureLine(subject, what, why) + "\r\n");
}

platform::Status InstallerContext::openFailure(const std::string& path, const std::string& why) {
    platform::ErrorKind kind = platform::ErrorKind::other;
    if (files().isFile(path)) {
        if (const platform::Status replaceable = files().checkReplaceable(path); !replaceable) {
            kind = replaceable.kind;
        }
    }
    return platform::Status::failure(why, kind);
}

void InstallerContext::fail(const std::string& stepErrorText, const std::string& subject,
                            const std::string& what, const platform::Status& why) {
    console().writeError(stepErrorText + "\r\n" + failureLine(subject, what, why.why) + "\r\n");
    input.close();
    output.discard();
    throw RunFailed(why.kind);
}

void InstallerContext::putWrittenFilesOnDisk() {
    if (std::optional<FileNotOnDisk> failed = output.putOnDisk()) {
        fail("", failed->path, "could not be written completely", failed->why);
    }
}

}  // namespace installer
