#include "installer/installer_context.h"

namespace installer {

void InstallerContext::reportFailure(const std::string& subject, const std::string& what,
                                     const std::string& why) {
    failed = true;
    std::string line = "\r\n" + subject + ": " + what;
    if (!why.empty()) {
        line += ": " + why;
    }
    console().writeError(line + "\r\n");
}

void InstallerContext::abortRun(const std::string& stepErrorText, const std::string& subject,
                                const std::string& what, const std::string& why) {
    console().writeError(stepErrorText);
    reportFailure(subject, what, why);
    input.close();
    output.close();
    throw RunAborted();
}

std::size_t InstallerContext::recordBackup(const std::string& path) {
    backups.push_back({path, false});
    return backups.size() - 1;
}

}  // namespace installer
