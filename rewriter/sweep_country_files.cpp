#include <string>
#include <vector>

#include "rewriter/country_file_rewriter.h"

namespace rewriter {

namespace {

bool endsInSav(const std::string& name) {
    static const std::string kExtension = ".sav";
    return name.size() >= kExtension.size() &&
           name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
}

// All names first, the rewrites after: a file replaced under its own name during the walk would
// otherwise come round again on file systems that list new entries last, and its club numbers
// would be exchanged twice, that is not at all.
std::vector<std::string> matchingNames(platform::FileSystem& files) {
    std::unique_ptr<platform::DirectoryListing> listing = files.listDirectory("Country*.sav");
    if (!listing) {
        throw RewriteError("The current folder cannot be read: no country file was rewritten.");
    }
    std::vector<std::string> names;
    std::string name;
    while (listing->next(name)) {
        names.push_back(name);
    }
    return names;
}

}  // namespace

void SweepCountryFiles(platform::FileSystem& files, ProgressSink& progress) {
    for (const std::string& name : matchingNames(files)) {
        // The listing also matches through short 8.3 aliases ("Country1.savx"); only a real
        // ".sav" name, in lower case, counts.
        if (!endsInSav(name)) {
            continue;
        }
        if (name == "country34.sav" || name == "country41.sav") {
            RewriteClubIndex(files, name);
        }
        RewritePlayerIndex(files, name, progress);
    }
}

}  // namespace rewriter
