#include "installer/read_only_files.h"

#include "texts/catalogue.h"
#include "texts/sentence.h"

namespace installer {

namespace {

// An attribute is no data: a look that fails only leaves the attribute as it is.
bool isFileThere(platform::FileSystem& files, const std::string& path) {
    return files.lookAt(path).entry == platform::Entry::file;
}

}  // namespace

std::optional<Problem> handBackReadOnly(platform::FileSystem& files, const PlannedBackup& backup) {
    if (!isFileThere(files, backup.backup) || !files.isReadOnly(backup.backup)) {
        return std::nullopt;
    }
    std::optional<Problem> lost;
    if (isFileThere(files, backup.live)) {
        if (const platform::Status given = files.makeReadOnly(backup.live); !given) {
            lost = Problem{backup.live, texts::say(texts::Text::readOnlyNotGivenBack), given};
        }
    }
    // One that stays read-only fails its deletion, which says so.
    (void)files.clearReadOnly(backup.backup);
    return lost;
}

void warnOfAttributesNotGivenBack(InstallerContext& context, const std::vector<Problem>& lost) {
    for (const Problem& file : lost) {
        context.warn(file.subject, file.what, texts::reasonOf(file.why));
    }
}

}  // namespace installer
