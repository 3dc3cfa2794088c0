/*
 * Holds the parts of rewriteFile() that do not depend on its rule: opening both shared streams,
 * closing them, and turning a bad result into the end of the run. A result only records what went
 * wrong, so a caller may deal with it before failRewrite() throws.
 */
#include "installer/file_rewrite.h"
#include "texts/catalogue.h"

namespace installer {

FileRewrite openRewrite(InstallerContext& context, const std::string& source,
                        const std::string& target) {
    platform::Status failure;
    if (!context.input.open(context.files(), source, &failure)) {
        // Closed even though the open failed, so that the shared stream can be used for the next
        // file.
        context.input.close();
        return {FileRewrite::Outcome::sourceNotOpened, failure};
    }
    if (!context.output.open(context.files(), target, &failure)) {
        context.input.close();
        context.output.discard();
        return {FileRewrite::Outcome::targetNotOpened, failure};
    }
    return {};
}

FileRewrite finishRewrite(InstallerContext& context, const std::string& source, RewrittenFile use) {
    // Taken before the close, while the stream still has the state of this reading.
    platform::Status read = context.input.lines().status();
    context.input.close();
    const platform::Status written = use == RewrittenFile::kept
                                         ? context.output.closeLeavingOnDisk()
                                         : context.output.closeLeavingToCache();
    context.lineBuffer.clear();
    // A read error goes before a write error. failRewrite() names the target for both, so the
    // source is put into the reason here.
    if (!read) {
        read.why = texts::say(texts::Text::readingFileFailed, {{"file", source}}) + ": " + read.why;
        return {FileRewrite::Outcome::failed, read};
    }
    if (!written) {
        return {FileRewrite::Outcome::failed, written};
    }
    return {};
}

void failRewrite(InstallerContext& context, const FileRewrite& result, const std::string& source,
                 const std::string& target) {
    // InstallerContext::fail never returns, so no case runs into the next.
    switch (result.outcome) {
        case FileRewrite::Outcome::complete:
            return;
        case FileRewrite::Outcome::sourceNotOpened:
            context.fail("", source, texts::say(texts::Text::couldNotBeOpened), result.why);
        case FileRewrite::Outcome::targetNotOpened:
            context.fail("", target, texts::say(texts::Text::couldNotBeCreated), result.why);
        case FileRewrite::Outcome::failed:
            context.fail("", target, texts::say(texts::Text::couldNotBeWrittenCompletely),
                         result.why);
    }
}

}  // namespace installer
