/*
 * Runs a whole sweep in two steps: a PreparedSweep is built first, then committed once.
 */
#include "rewriter/country_file_rewriter.h"
#include "rewriter/prepared_sweep.h"

namespace rewriter {

void SweepCountryFiles(platform::FileSystem& files, ProgressSink& progress,
                       const std::string& program) {
    PreparedSweep sweep(files, progress, program);
    sweep.Commit();
}

}  // namespace rewriter
