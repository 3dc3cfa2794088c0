#include "tool/run_korvel.h"

#include <exception>

#include "rewriter/country_file_rewriter.h"
#include "tool/banner.h"
#include "tool/console_progress_sink.h"

namespace korvel {

int RunKorvel(platform::Platform& platform, const std::vector<std::string>& arguments) {
    platform::Console& console = platform.console;
    WriteBanner(console);
    try {
        ConsoleProgressSink progress(console);
        rewriter::SweepCountryFiles(platform.files, progress);
    } catch (const std::exception& error) {
        // Standard output is never held back, so everything before stands above this.
        console.writeError(std::string(error.what()) + "\r\n");
        return 1;
    }

    console.write("press enter to quit");
    if (arguments.empty() || arguments.front() != "-run") {
        std::string ignored;
        console.readLine(ignored);  // end of input ends the wait too
    }
    return 0;
}

}  // namespace korvel
