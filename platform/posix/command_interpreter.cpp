/*
 * Runs one command line the way the Windows command interpreter would. The run method strips
 * redirections, leading '@' and outer quotes, splits the rest into words and hands them to
 * dispatch, which picks a built-in command or starts a program. File work goes through files_, and
 * pauses, full paths and child programs through host_. Output goes through a console wrapper made
 * for that one line, so a redirection ends with its command. Each command returns an exit code,
 * where a built-in gives 0 for success and 1 for failure.
 */
#include "posix/command_interpreter.h"

#include "posix/command_words.h"
#include "posix/native_path.h"

namespace platform::posix {

namespace {

// Passes everything on except the streams a redirection to nul has dropped.
class RedirectedConsole : public Console {
  public:
    // Keeps only a reference to the inner console, which must outlive this object; run builds it
    // on the stack for a single command.
    RedirectedConsole(Console& inner, bool dropOutput, bool dropErrors)
        : inner_(inner), dropOutput_(dropOutput), dropErrors_(dropErrors) {}
    void write(std::string_view text) override {
        if (!dropOutput_) {
            inner_.write(text);
        }
    }
    void writeError(std::string_view text) override {
        if (!dropErrors_) {
            inner_.writeError(text);
        }
    }
    // Input is never redirected, so a question hidden by ">nul" still waits for its answer.
    bool readLine(std::string& line) override { return inner_.readLine(line); }
    void showMessage(const std::string& text) override { inner_.showMessage(text); }

  private:
    Console& inner_;
    bool dropOutput_;
    bool dropErrors_;
};

// Strips trailing ">nul", "1>nul" and "2>nul" (blanks allowed before "nul").
std::string_view stripRedirections(std::string_view line, bool& dropOutput, bool& dropErrors) {
    // Works from the end, one redirection per round. "del a.txt >nul 2>nul" first loses "2>nul"
    // and sets dropErrors, then loses ">nul" and sets dropOutput, and the third round returns "del
    // a.txt".
    for (;;) {
        std::string_view trimmed = trimBlanks(line);
        // The length test comes first because size() - 3 would wrap around on a shorter text.
        if (trimmed.size() < 3 || !equalsIgnoringCase(trimmed.substr(trimmed.size() - 3), "nul")) {
            return trimmed;
        }
        std::string_view before = trimBlanks(trimmed.substr(0, trimmed.size() - 3));
        // Without a '>' in front, "nul" is an ordinary argument and stays on the line.
        if (before.empty() || before.back() != '>') {
            return trimmed;
        }
        before.remove_suffix(1);
        if (!before.empty() && before.back() == '2') {
            dropErrors = true;
            before.remove_suffix(1);
        } else {
            if (!before.empty() && before.back() == '1') {
                before.remove_suffix(1);
            }
            dropOutput = true;
        }
        line = before;
    }
}

bool hasWildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

// Keeps the last remaining character, so the root "\" does not become an empty path.
std::string stripTrailingSeparators(std::string path) {
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) {
        path.pop_back();
    }
    return path;
}

// Folder part (with its separator) and last part of a path.
void splitPath(const std::string& path, std::string& folder, std::string& name) {
    // Both separators count: "logs\old.txt" gives "logs\" and "old.txt". The folder keeps its
    // separator so that folder + name is the full path again, and it is empty for a bare name.
    const std::size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos) {
        folder.clear();
        name = path;
    } else {
        folder = path.substr(0, separator + 1);
        name = path.substr(separator + 1);
    }
}

// Any word with a leading '/' counts as a switch, so the commands that test for switches accept an
// absolute path only when it starts with '\'.
bool isSwitch(const std::string& word) {
    return !word.empty() && word.front() == '/';
}

void writeErrorLine(Console& console, const std::string& text) {
    console.writeError(text);
    console.writeError("\r\n");
}

void notRecognized(Console& console, const std::string& word) {
    writeErrorLine(console, "'" + word + "' is not recognized as an internal or external command,");
    writeErrorLine(console, "operable program or batch file.");
}

const char kSyntaxError[] = "The syntax of the command is incorrect.";

}  // namespace

CommandInterpreter::CommandInterpreter(FileSystem& files, Console& console, ShellHost& host)
    : files_(files), console_(console), host_(host) {}

int CommandInterpreter::run(const std::string& commandLine) {
    bool dropOutput = false;
    bool dropErrors = false;
    // The view points into commandLine and is only narrowed from here on, so nothing is copied
    // until the words are split. Redirections go first because they stand outside the quotes, as
    // in "del a.txt" >nul with the quotes around the command.
    std::string_view line = stripRedirections(commandLine, dropOutput, dropErrors);
    while (!line.empty() && line.front() == '@') {
        line = trimBlanks(line.substr(1));
    }
    // A line wholly in one pair of quotes is the quoted line without them, as with "cmd /c".
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"' &&
        line.substr(1, line.size() - 2).find('"') == std::string_view::npos) {
        line = trimBlanks(line.substr(1, line.size() - 2));
    }
    const std::vector<std::string> words = splitWords(line);
    // An empty line, or one with nothing but '@' or redirections, succeeds without doing anything.
    if (words.empty()) {
        return 0;
    }
    RedirectedConsole console(console_, dropOutput, dropErrors);
    return dispatch(upperCase(words.front()), words, console);
}

// Expects the command in upper case, while words keeps the original spelling, which runProgram
// needs because file names on Linux are case-sensitive. A built-in name wins over a program file
// of the same name.
int CommandInterpreter::dispatch(const std::string& command, const std::vector<std::string>& words,
                                 Console& console) {
    if (command == "MD" || command == "MKDIR") {
        return makeFolders(words, console);
    }
    if (command == "MOVE") {
        return move(words, console);
    }
    if (command == "DEL" || command == "ERASE") {
        return remove(words, console);
    }
    if (command == "RMDIR" || command == "RD") {
        return removeFolder(words, console);
    }
    if (command == "PAUSE") {
        return pause(console);
    }
    if (command == "PING") {
        return ping(words);
    }
    return runProgram(words, console);
}

int CommandInterpreter::makeFolders(const std::vector<std::string>& words, Console& console) {
    if (words.size() < 2) {
        writeErrorLine(console, kSyntaxError);
        return 1;
    }
    int result = 0;
    // One failing folder does not stop the others; the result stays 1 once any of them failed.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string path = stripTrailingSeparators(words[i]);
        if (files_.exists(path)) {
            writeErrorLine(console, "A subdirectory or file " + words[i] + " already exists.");
            result = 1;
            continue;
        }
        // Like the Windows one, md creates the missing folders along the way.
        for (std::size_t end = path.find_first_of("\\/", 1);;
             end = path.find_first_of("\\/", end + 1)) {
            // For "a\b\c" the steps are "a", "a\b" and, once end is npos, the whole path. The
            // search starts at index 1 so that a leading separator does not give an empty first
            // step.
            const std::string step = path.substr(0, end);
            if (!files_.exists(step)) {
                const Status made = files_.createFolder(step);
                if (!made) {
                    writeErrorLine(console, step + ": " + made.why);
                    result = 1;
                    break;
                }
            }
            if (end == std::string::npos) {
                break;
            }
        }
    }
    return result;
}

int CommandInterpreter::move(const std::vector<std::string>& words, Console& console) {
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < words.size(); ++i) {
        // Switches are dropped without being checked; just the two paths matter.
        if (!isSwitch(words[i])) {
            paths.push_back(words[i]);
        }
    }
    if (paths.size() != 2) {
        writeErrorLine(console, kSyntaxError);
        return 1;
    }
    const std::string& source = paths[0];
    if (!files_.exists(source)) {
        writeErrorLine(console, "The system cannot find the file specified.");
        return 1;
    }
    // Asked before the rename, since the source path no longer exists afterwards and the closing
    // message needs to know.
    const bool sourceIsFolder = !files_.isFile(source);
    std::string target = paths[1];
    // Moving into an existing folder keeps the last part of the source name: "in\a.txt" moved to
    // "out\" becomes "out\a.txt". The test for an existing target must come after this, because it
    // has to look at the final path.
    if (files_.exists(target) && !files_.isFile(target)) {
        std::string folder;
        std::string name;
        splitPath(stripTrailingSeparators(source), folder, name);
        target = stripTrailingSeparators(target) + "\\" + name;
    }
    // The Windows one would ask before replacing; nothing of ours relies on replacing, so an
    // existing target is refused rather than lost.
    if (files_.exists(target)) {
        writeErrorLine(console, "Cannot create a file when that file already exists.");
        console.write(sourceIsFolder ? "        0 dir(s) moved.\r\n"
                                     : "        0 file(s) moved.\r\n");
        return 1;
    }
    const Status moved = files_.renameFile(source, target);
    if (!moved) {
        writeErrorLine(console, moved.why);
        console.write(sourceIsFolder ? "        0 dir(s) moved.\r\n"
                                     : "        0 file(s) moved.\r\n");
        return 1;
    }
    console.write(sourceIsFolder ? "        1 dir(s) moved.\r\n" : "        1 file(s) moved.\r\n");
    return 0;
}

int CommandInterpreter::remove(const std::vector<std::string>& words, Console& console) {
    bool force = false;
    bool quiet = false;
    std::vector<std::string> paths;
    // All words are read before the first deletion, so an invalid switch leaves every file in
    // place, and a switch may also follow the paths.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string option = upperCase(words[i]);
        if (option == "/F") {
            force = true;
        } else if (option == "/Q") {
            quiet = true;
        } else if (isSwitch(option)) {
            writeErrorLine(console, "Invalid switch - " + words[i] + ".");
            return 1;
        } else {
            paths.push_back(words[i]);
        }
    }
    if (paths.empty()) {
        writeErrorLine(console, kSyntaxError);
        return 1;
    }
    int result = 0;
    for (const std::string& path : paths) {
        std::string folder;
        std::string name;
        splitPath(path, folder, name);
        // The wildcard test comes first because a pattern is not an existing path and would
        // otherwise be reported as not found. Wildcards count in the last part only.
        if (hasWildcard(name)) {
            result |= removeMatching(folder, name, force, quiet, console);
        } else if (files_.exists(path) && !files_.isFile(path)) {
            // "del FOLDER" means every file in it.
            result |=
                removeMatching(stripTrailingSeparators(path) + "\\", "*", force, quiet, console);
        } else if (!files_.exists(path)) {
            writeErrorLine(console, "Could Not Find " + host_.fullPath(path));
            result = 1;
        } else if (!deleteOne(path, force, console)) {
            result = 1;
        }
    }
    return result;
}

int CommandInterpreter::removeMatching(const std::string& folder, const std::string& pattern,
                                       bool force, bool quiet, Console& console) {
    // Only patterns that cover the whole folder ask first; "*.txt" deletes without a question, and
    // so does everything with /Q.
    const bool everything = pattern == "*" || pattern == "*.*";
    if (everything && !quiet) {
        console.write(host_.fullPath(folder + pattern) + ", Are you sure (Y/N)? ");
        std::string answer;
        const bool answered = console.readLine(answer);
        console.write("\r\n");
        answer = std::string(trimBlanks(answer));
        // End of input or an empty answer counts as no. Declining is not an error, so the result
        // is 0 and nothing has been deleted.
        if (!answered || answer.empty() || (answer[0] != 'y' && answer[0] != 'Y')) {
            return 0;
        }
    }
    std::unique_ptr<DirectoryListing> listing = files_.listDirectory(folder + pattern);
    if (!listing) {
        writeErrorLine(console, "The system cannot find the path specified.");
        return 1;
    }
    bool foundAny = false;
    bool failed = false;
    std::string name;
    while (listing->next(name)) {
        const std::string path = folder + name;
        // Subfolders match the pattern too, but they are neither deleted nor counted, so a folder
        // holding nothing but subfolders ends in "Could Not Find".
        if (!files_.isFile(path)) {
            continue;
        }
        foundAny = true;
        // A file that cannot be deleted is reported and the walk goes on; the failure shows in the
        // exit code.
        if (!deleteOne(path, force, console)) {
            failed = true;
        }
    }
    if (!foundAny) {
        writeErrorLine(console, "Could Not Find " + host_.fullPath(folder + pattern));
        return 1;
    }
    return failed ? 1 : 0;
}

bool CommandInterpreter::deleteOne(const std::string& path, bool force, Console& console) {
    // Must come before the deletion, as /F exists to get read-only files deleted.
    if (force) {
        host_.makeWritable(path);
    }
    if (!files_.deleteFile(path)) {
        writeErrorLine(console, host_.fullPath(path));
        writeErrorLine(console, "Access is denied.");
        return false;
    }
    return true;
}

int CommandInterpreter::removeFolder(const std::vector<std::string>& words, Console& console) {
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string option = upperCase(words[i]);
        // Accepted and ignored, because this command never asks a question.
        if (option == "/Q") {
            continue;
        }
        if (isSwitch(option)) {
            // Removing whole trees is nothing our programs ask for.
            writeErrorLine(console, "Invalid switch - " + words[i] + ".");
            return 1;
        }
        paths.push_back(words[i]);
    }
    if (paths.empty()) {
        writeErrorLine(console, kSyntaxError);
        return 1;
    }
    int result = 0;
    for (const std::string& word : paths) {
        const std::string path = stripTrailingSeparators(word);
        if (!files_.exists(path)) {
            writeErrorLine(console, "The system cannot find the file specified.");
            result = 1;
        } else if (files_.isFile(path)) {
            writeErrorLine(console, "The directory name is invalid.");
            result = 1;
        } else {
            const Status removed = files_.removeFolder(path);
            if (!removed) {
                // This kind gets the Windows wording; other failures show the reason carried by
                // the status.
                writeErrorLine(console, removed.kind == ErrorKind::notEmpty
                                            ? std::string("The directory is not empty.")
                                            : removed.why);
                result = 1;
            }
        }
    }
    return result;
}

int CommandInterpreter::pause(Console& console) {
    console.write("Press any key to continue . . . ");
    std::string ignored;
    // Reads a whole line, so Enter is what continues. The result is ignored, which lets a script
    // without any input run on.
    console.readLine(ignored);
    console.write("\r\n");
    return 0;
}

int CommandInterpreter::ping(const std::vector<std::string>& words) {
    // Only as the batch files use it: "ping -n N 127.0.0.1" waits N-1 seconds.
    long long count = 4;
    // Stops one word early so that words[i + 1] exists; a "-n" at the very end is ignored.
    for (std::size_t i = 1; i + 1 < words.size(); ++i) {
        if (equalsIgnoringCase(words[i], "-n")) {
            parseInteger(words[i + 1], count);
        }
    }
    // "-n 6" waits 5 seconds, and without "-n" the count of 4 waits 3. One or less does not wait.
    // The cap at 3600 is applied before the cast, so a huge count cannot overflow the int.
    if (count > 1) {
        host_.sleepSeconds(static_cast<int>(count > 3600 ? 3600 : count) - 1);
    }
    return 0;
}

int CommandInterpreter::runProgram(const std::vector<std::string>& words, Console& console) {
    // Programs are looked for in the current folder only.
    const std::string& program = words.front();
    if (!files_.isFile(program)) {
        notRecognized(console, program);
        return 1;
    }
    std::string path = toNativePath(program);
    // "tool.exe" becomes "./tool.exe", which names the file just checked instead of something to
    // look up along PATH; "bin\tool.exe" already has its folder and stays "bin/tool.exe".
    if (path.find('/') == std::string::npos) {
        path = "./" + path;
    }
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    int exitCode = 1;
    const Status started = host_.runProgram(path, arguments, &exitCode);
    if (!started) {
        writeErrorLine(console, "The system cannot execute the specified program.");
        writeErrorLine(console, program + ": " + started.why);
        return 1;
    }
    // The program's own exit code is passed on unchanged, so it may be something other than 0 or
    // 1.
    return exitCode;
}

}  // namespace platform::posix
