#include "installer/run_installer.h"

#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "installer/console_texts.h"
#include "installer/file_names.h"
#include "installer/steps.h"

namespace installer {
namespace {

// A file counts as present only when it opens for reading; a folder of that name does not. A
// file that is there but cannot be read is neither: taking a marker for absent would install
// over a patched game, so the run stops and says so.
bool isPresent(InstallerContext& context, const char* name) {
    platform::FileSystem& files = context.files();
    std::string why;
    std::unique_ptr<platform::InputFile> file = files.openForReading(name, &why);
    if (file != nullptr) {
        return files.isFile(name);
    }
    if (files.isFile(name)) {
        context.reportFailure(name, "is there but cannot be read, nothing was changed", why);
        throw RunAborted();
    }
    return false;
}

// An empty marker: created, or emptied, and closed at once. Without it the folder would be
// patched with nothing to tell the next start so, and "/uninstall" could never be used: the run
// stops before any game file is touched.
void createOwnMarker(InstallerContext& context) {
    std::string why;
    std::unique_ptr<platform::OutputFile> marker =
        context.files().openForWriting(names::kOwnMarker, &why);
    if (marker != nullptr) {
        const platform::Status closed = marker->close();
        if (closed) {
            return;
        }
        why = closed.why;
    }
    context.reportFailure(names::kOwnMarker, "cannot be created, nothing was changed", why);
    throw RunAborted();
}

// Uninstall mode deletes the marker before any game file is touched; a marker that stays would
// make the next start take the restored folder for a patched one.
void deleteOwnMarker(InstallerContext& context) {
    context.platform.processes.runCommand(names::kDeleteOwnMarker);
    if (context.files().exists(names::kOwnMarker)) {
        context.reportFailure(names::kOwnMarker, "cannot be deleted, nothing was changed",
                              "in use or protected?");
        throw RunAborted();
    }
}

int refuse(InstallerContext& context, const char* first, const char* second) {
    platform::Console& console = context.console();
    console.writeLine(first);
    console.writeLine(second);
    context.platform.processes.runCommand(names::kPause);
    return 0;
}

bool asksForUninstall(int argc, char** argv) {
    return argc == 2 && std::strcmp(argv[1], names::kUninstallArgument) == 0;
}

}  // namespace

int runInstaller(int argc, char** argv, InstallerContext& context) {
    platform::Console& console = context.console();

    if (!isPresent(context, names::kEditor)) {
        return refuse(context, texts::kEditorMissing, "");
    }
    if (isPresent(context, names::kBetaMarker)) {
        return refuse(context, texts::kBetaPatchFound, texts::kExecuteAgain);
    }
    if (isPresent(context, names::k2005Marker)) {
        return refuse(context, texts::kPatch2005Found, texts::kExecuteAgain);
    }
    if (!isPresent(context, names::kOwnMarker)) {
        createOwnMarker(context);
        console.write(texts::kInstallNotice);
    } else if (isPresent(context, names::kUninstaller) && asksForUninstall(argc, argv)) {
        deleteOwnMarker(context);
    } else {
        return refuse(context, texts::kAlreadyInstalled, texts::kHowToUninstall);
    }
    runSequence(context);
    return 0;
}

void runSequence(InstallerContext& context) {
    context.console().write(texts::kPleaseWait);
    swapArt01(context);
    swapArt02(context);
    swapArt03(context);
    swapCountryList(context);
    swapResultsScript(context);
    exchangeCountryDatabases(context);
    cleanUpBackups(context);
    if (context.platform.processes.runCommand(names::kStartEditor) < 0) {
        context.reportFailure(names::kEditor, "could not be started", "no command interpreter");
    }
    context.console().write("\r\n");
    context.platform.processes.runCommand(names::kPause);
}

int runInstallerProgram(int argc, char** argv, platform::Platform& platform) {
    InstallerContext context(platform);
    try {
        const int status = runInstaller(argc, argv, context);
        return context.failed ? 1 : status;
    } catch (const RunAborted&) {
        return 1;
    } catch (const std::exception& error) {
        // Nothing should get here; if it does, the user must not take it for success.
        platform.console.writeError(std::string("\r\npellox_06: ") + error.what() + "\r\n");
        return 1;
    }
}

}  // namespace installer
