// A child program for the standard streams test, started with some of descriptors 0..2 closed:
// opens "game.dat" through the layer as the programs open a game file, writes progress dots to
// the console, then "data" to the file. Its exit code has a bit (1 << descriptor) for each
// standard descriptor that turned out to be the game file; 64 and up when something failed.
#include <memory>
#include <string>

#include <sys/stat.h>

#include "platform/platform.h"

int main() {
    platform::Platform& system = platform::realPlatform();
    platform::Status failure;
    std::unique_ptr<platform::OutputFile> file = system.files.openForWriting("game.dat", &failure);
    struct stat opened {};
    if (file == nullptr || ::stat("game.dat", &opened) != 0) {
        return 64;
    }
    int standardDescriptorsOnFile = 0;
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        struct stat standard {};
        if (::fstat(descriptor, &standard) == 0 && standard.st_dev == opened.st_dev &&
            standard.st_ino == opened.st_ino) {
            standardDescriptorsOnFile |= 1 << descriptor;
        }
    }
    system.console.write(". . .");
    system.console.writeError(". . .");
    if (!file->write("data", 4) || !file->close()) {
        return 65;
    }
    return standardDescriptorsOnFile;
}
