#include "uninstaller/looks.h"
#include "texts/catalogue.h"
#include "texts/sentence.h"

#include "uninstaller/uninstall_error.h"

namespace uninstaller {

platform::Entry EntryAt(platform::FileSystem& files, const std::string& path) {
    const platform::Look look = files.lookAt(path);
    if (!look.status) {
        throw UninstallError(texts::say(
            texts::Text::cannotLook, {{"file", path}, {"reason", texts::reasonOf(look.status)}}));
    }
    return look.entry;
}

}  // namespace uninstaller
