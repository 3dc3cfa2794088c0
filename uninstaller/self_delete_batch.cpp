#include "uninstaller/self_delete_batch.h"

#include <memory>
#include <string>

#include "texts/sentence.h"
#include "uninstaller/file_names.h"
#include "uninstaller/uninstall_error.h"

namespace uninstaller {

// For a file that stays, del runs 60 times with 59 pauses between: the count reaches 60 after the
// last del and jumps out before another pause.
std::string_view selfDeleteBatchText() {
    // "ping -n 2" to the own machine is the interpreter's portable one-second pause; 60 tries
    // bound the wait for the uninstaller's process to end.
    static constexpr std::string_view kText =
        "@echo off\r\n"
        "set tries=0\r\n"
        ":vorne\r\n"
        "del Pellox-UnInstall.exe\r\n"
        "if not exist Pellox-UnInstall.exe goto fertig\r\n"
        "set /a tries+=1\r\n"
        "if %tries% geq 60 goto fertig\r\n"
        "ping -n 2 127.0.0.1 >nul\r\n"
        "goto vorne\r\n"
        ":fertig\r\n"
        "del del_Pellox-UnInstall.bat";
    return kText;
}

void WriteSelfDeleteBatch(platform::FileSystem& files) {
    const std::string name = kSelfDeleteBatchFileName;
    platform::Status failure;
    std::unique_ptr<platform::OutputFile> file = files.openForWriting(name, &failure);
    if (!file) {
        throw UninstallError(texts::sentence(
            {name, texts::say(texts::Text::cannotBeCreated), texts::reasonOf(failure), "", ""}));
    }
    const std::string_view text = selfDeleteBatchText();
    file->write(text.data(), text.size());
    const platform::Status closed = file->close();
    if (!closed) {
        file.reset();
        // Best effort: the message names the file, and the batch is never started.
        (void)files.deleteFile(name);
        throw UninstallError(texts::sentence(
            {name, texts::say(texts::Text::cannotBeWritten), texts::reasonOf(closed), "", ""}));
    }
}

}  // namespace uninstaller
