/*
 * Turns a look the system could not answer into an exception, so that callers get an entry only
 * when there is a real answer.
 */
#include "uninstaller/looks.h"

#include "uninstaller/uninstall_error.h"
#include "uninstaller/uninstall_messages.h"

namespace uninstaller {

platform::Entry EntryAt(platform::FileSystem& files, const std::string& path) {
    const platform::Look look = files.lookAt(path);
    if (!look.status) {
        throw UninstallError("Pellox-UnInstall.exe could not look at \"" + path +
                             "\": " + look.status.why + messages::kCannotLook);
    }
    return look.entry;
}

}  // namespace uninstaller
