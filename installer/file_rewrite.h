#pragma once

#include <string>

#include "installer/installer_context.h"
#include "platform/status.h"
#include "textio/rewrite_lines.h"

// Writing one file anew from another, line by line, through the installer's shared streams:
// what the exchange passes and the country number sweep have in common.
namespace installer {

// What became of one file written anew from another through the shared streams.
struct FileRewrite {
    enum class Outcome { complete, sourceNotOpened, targetNotOpened, failed };
    Outcome outcome = Outcome::complete;
    platform::Status why;  // unless complete
    bool complete() const { return outcome == Outcome::complete; }
};

// What the run does with a file once it is written anew.
enum class RewrittenFile {
    // The run relies on it: left open for the disk, see SharedOutputStream::closeLeavingOnDisk().
    kept,
    // Read back and rewritten at once, and relied on through nothing else: closed, left to the
    // cache, see SharedOutputStream::closeLeavingToCache().
    rewrittenAtOnce,
};

// Opens `source` through the shared input stream, then, only if that worked (so the target is
// never truncated for nothing), `target` through the shared output stream.
FileRewrite openRewrite(InstallerContext& context, const std::string& source,
                        const std::string& target);
// Closes both shared streams, leaving them in good state, and tells whether `source` was read
// to its end and the target written without an error. The target is closed as `use` says.
FileRewrite finishRewrite(InstallerContext& context, const std::string& source, RewrittenFile use);

// Ends the run when `result` is not complete, naming the file and the reason.
void failRewrite(InstallerContext& context, const FileRewrite& result, const std::string& source,
                 const std::string& target);

// Reads `source` line by line, rewrites each line by `rule` (a rule as textio::rewriteLines
// takes it) and writes it, ended by CR LF, to `target`. Both streams are closed and in good
// state afterwards, whatever happened.
template <class Rule>
FileRewrite rewriteFile(InstallerContext& context, const std::string& source,
                        const std::string& target, Rule& rule,
                        RewrittenFile use = RewrittenFile::kept) {
    const FileRewrite opened = openRewrite(context, source, target);
    if (!opened.complete()) {
        return opened;
    }
    textio::rewriteLines(context.input.lines(), context.output.lines(), rule);
    return finishRewrite(context, source, use);
}

}  // namespace installer
