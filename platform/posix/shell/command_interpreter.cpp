#include "posix/shell/command_interpreter.h"

#include "posix/native_path.h"
#include "posix/shell/command_words.h"
#include "posix/shell/shell_looks.h"

namespace platform::posix {

namespace {

// Passes everything on except the output a redirection to nul has dropped.
class OutputDroppingConsole : public Console {
  public:
    // Keeps only a reference, so the inner console must outlive it; run creates one on its stack
    // for a single dispatch.
    explicit OutputDroppingConsole(Console& inner) : inner_(inner) {}
    void write(std::string_view) override {}
    void writeError(std::string_view text) override { inner_.writeError(text); }
    bool readLine(std::string& line) override { return inner_.readLine(line); }
    void showMessage(const std::string& text, MessageKind kind) override {
        inner_.showMessage(text, kind);
    }

  private:
    Console& inner_;
};

// Strips a trailing " >nul"; anything else that looks like a redirection stays on the line,
// where the command's own checks refuse it.
std::string_view stripNulRedirection(std::string_view line, bool& dropOutput) {
    constexpr std::string_view kToNul = ">nul";
    line = trimBlanks(line);
    // The line must be longer than the redirection, so that before has a last character to look
    // at.
    if (line.size() > kToNul.size() &&
        equalsIgnoringCase(line.substr(line.size() - kToNul.size()), kToNul)) {
        const std::string_view before = line.substr(0, line.size() - kToNul.size());
        // "del a >nul" is cut to "del a", but "del a 2>nul" stays whole, because a digit and not a
        // blank stands before the sign.
        if (before.back() == ' ' || before.back() == '\t') {
            dropOutput = true;
            return trimBlanks(before);
        }
    }
    return line;
}

bool hasWildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

std::string stripTrailingSeparators(std::string path) {
    // Stops at one character, so a lone "\" is still the root, while "a\b\" becomes "a\b".
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) {
        path.pop_back();
    }
    return path;
}

bool isSwitch(const std::string& word) {
    // Any leading '/' makes a switch, so md, move, del and rmdir do not take "/tmp" as a path.
    return !word.empty() && word.front() == '/';
}

void writeErrorLine(Console& console, const std::string& text) {
    console.writeError(text);
    console.writeError("\r\n");
}

// Returns the exit code, so that a handler can report and leave in one statement.
int syntaxError(Console& console) {
    writeErrorLine(console, "The syntax of the command is incorrect.");
    return 1;
}

// A form of a known command that the programs never issue: refused rather than guessed at.
int notSupported(Console& console, const std::string& what) {
    writeErrorLine(console, what + " is not supported here.");
    return 1;
}

void notRecognized(Console& console, const std::string& word) {
    writeErrorLine(console, "'" + word + "' is not recognized as an internal or external command,");
    writeErrorLine(console, "operable program or batch file.");
}

}  // namespace

CommandInterpreter::CommandInterpreter(FileSystem& files, Console& console, ShellHost& host)
    : files_(files), console_(console), host_(host) {}

int CommandInterpreter::run(const std::string& commandLine) {
    bool dropOutput = false;
    // The redirection goes first because it may stand outside the quotes, as in "del a" >nul.
    std::string_view line = stripNulRedirection(commandLine, dropOutput);
    // A line wholly in one pair of quotes is the quoted line without them, as with "cmd /c".
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"' &&
        line.substr(1, line.size() - 2).find('"') == std::string_view::npos) {
        // A further quote inside would mean several quoted words, as in "a b" "c d"; such a line
        // keeps its quotes for splitWords.
        line = trimBlanks(line.substr(1, line.size() - 2));
    }
    const std::vector<std::string> words = splitWords(line);
    if (words.empty()) {
        // A blank line does nothing and succeeds.
        return 0;
    }
    if (dropOutput) {
        OutputDroppingConsole console(console_);
        return dispatch(words, console);
    }
    return dispatch(words, console_);
}

int CommandInterpreter::dispatch(const std::vector<std::string>& words, Console& console) {
    // Only this copy is in upper case; the words keep their spelling for paths and messages.
    // Built-in names come before programs, and "ping.exe" is not one of them, so it is looked up
    // as a program.
    const std::string command = upperCase(words.front());
    if (command == "MD") {
        return makeFolder(words, console);
    }
    if (command == "MOVE") {
        return move(words, console);
    }
    if (command == "DEL") {
        return remove(words, console);
    }
    if (command == "RMDIR") {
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

int CommandInterpreter::makeFolder(const std::vector<std::string>& words, Console& console) {
    if (words.size() != 2 || isSwitch(words[1])) {
        return syntaxError(console);
    }
    const std::string path = stripTrailingSeparators(words[1]);
    if (isThere(files_, path)) {
        writeErrorLine(console, "A subdirectory or file " + words[1] + " already exists.");
        return 1;
    }
    // Like the Windows one, md creates the missing folders along the way.
    for (std::size_t end = path.find_first_of("\\/", 1);;
         end = path.find_first_of("\\/", end + 1)) {
        // For "a\b\c" the steps are "a", "a\b" and "a\b\c". The last comes when end is npos, which
        // substr takes as the whole path. The search starts at 1, so a leading separator makes no
        // empty step.
        const std::string step = path.substr(0, end);
        if (!isThere(files_, step)) {
            const Status made = files_.createFolder(step);
            if (!made) {
                writeErrorLine(console, step + ": " + made.why);
                // Folders made in earlier steps stay.
                return 1;
            }
        }
        if (end == std::string::npos) {
            return 0;
        }
    }
}

int CommandInterpreter::move(const std::vector<std::string>& words, Console& console) {
    if (words.size() != 3 || isSwitch(words[1]) || isSwitch(words[2])) {
        return syntaxError(console);
    }
    const std::string& source = words[1];
    const std::string& target = words[2];
    if (!isThere(files_, source)) {
        writeErrorLine(console, "The system cannot find the file specified.");
        return 1;
    }
    if (!isFileThere(files_, source)) {
        return notSupported(console, "Moving a folder");
    }
    // The Windows one would ask before replacing a file, or move into a folder of that name;
    // the programs name a free target, so anything in the way is refused rather than lost.
    if (isThere(files_, target)) {
        writeErrorLine(console, "Cannot create a file when that file already exists.");
        // The count is ordinary output and disappears with ">nul"; the error line above it does
        // not.
        console.write("        0 file(s) moved.\r\n");
        return 1;
    }
    // PosixFileSystem's rename refuses an existing target as well, so a file that turns up after
    // the check above is not replaced.
    const Status moved = files_.renameFile(source, target);
    if (!moved) {
        writeErrorLine(console, moved.why);
        console.write("        0 file(s) moved.\r\n");
        return 1;
    }
    console.write("        1 file(s) moved.\r\n");
    return 0;
}

int CommandInterpreter::remove(const std::vector<std::string>& words, Console& console) {
    bool force = false;
    bool quiet = false;
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < words.size(); ++i) {
        // Switches may stand before or after the path, in either case of letters.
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
    // "del a b" is refused as a whole, before anything is deleted.
    if (paths.size() != 1) {
        return syntaxError(console);
    }
    const std::string& path = paths.front();
    const std::size_t separator = path.find_last_of("\\/");
    // Keeps its separator, so folder + name is the path again: "dir\*.tmp" splits into "dir\" and
    // "*.tmp". Without a separator the folder is empty.
    const std::string folder = separator == std::string::npos ? "" : path.substr(0, separator + 1);
    const std::string name = path.substr(folder.size());
    // Only the last part is searched for wildcards; one in a folder's name is taken literally.
    if (hasWildcard(name)) {
        // Without /Q the Windows one may stop to ask; the programs always pass /Q.
        return quiet ? removeMatching(folder, name, force, console)
                     : notSupported(console, "A wildcard without /Q");
    }
    if (!isThere(files_, path)) {
        writeErrorLine(console, "Could Not Find " + host_.fullPath(path));
        return 1;
    }
    if (!isFileThere(files_, path)) {
        return notSupported(console, "Deleting the files of a folder by its name");
    }
    return deleteOne(path, force, console) ? 0 : 1;
}

int CommandInterpreter::removeMatching(const std::string& folder, const std::string& pattern,
                                       bool force, Console& console) {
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
        // Folders that match are passed over and do not count as found, so a pattern that meets
        // only folders ends with "Could Not Find".
        if (!isFileThere(files_, path)) {
            continue;
        }
        foundAny = true;
        // A file that cannot be deleted does not stop the others; it only turns the final result
        // into 1.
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
    if (force) {
        // A file that stays read-only shows in the deletion that follows.
        (void)host_.makeWritable(path);
    }
    if (!files_.deleteFile(path)) {
        writeErrorLine(console, host_.fullPath(path));
        writeErrorLine(console, "Access is denied.");
        return false;
    }
    return true;
}

int CommandInterpreter::removeFolder(const std::vector<std::string>& words, Console& console) {
    for (std::size_t i = 1; i < words.size(); ++i) {
        // Looked for before the words are counted, so "rmdir /s a" names the switch instead of
        // giving a syntax error.
        if (isSwitch(words[i])) {
            // Removing whole trees is nothing the programs ask for.
            writeErrorLine(console, "Invalid switch - " + words[i] + ".");
            return 1;
        }
    }
    if (words.size() != 2) {
        return syntaxError(console);
    }
    const std::string path = stripTrailingSeparators(words[1]);
    if (!isThere(files_, path)) {
        writeErrorLine(console, "The system cannot find the file specified.");
        return 1;
    }
    if (isFileThere(files_, path)) {
        writeErrorLine(console, "The directory name is invalid.");
        return 1;
    }
    const Status removed = files_.removeFolder(path);
    if (!removed) {
        // The kind decides and not the wording of why, so a folder that still holds something gets
        // the Windows sentence.
        writeErrorLine(console, removed.kind == ErrorKind::notEmpty
                                    ? std::string("The directory is not empty.")
                                    : removed.why);
        return 1;
    }
    return 0;
}

int CommandInterpreter::pause(Console& console) {
    console.write("Press any key to continue . . . ");
    std::string ignored;
    // Waits for a whole line and not for a single key. The result is ignored, so a read that fails
    // ends the pause too.
    console.readLine(ignored);
    console.write("\r\n");
    return 0;
}

int CommandInterpreter::ping(const std::vector<std::string>& words) {
    // Only as the batch file uses it: "ping -n N 127.0.0.1" waits N-1 seconds.
    long long count = 4;
    // The bound leaves room for the number, so "-n" as the last word is ignored.
    for (std::size_t i = 1; i + 1 < words.size(); ++i) {
        if (equalsIgnoringCase(words[i], "-n")) {
            parseInteger(words[i + 1], count);
        }
    }
    if (count > 1) {
        // "-n 3" waits 2 seconds. The cap comes before the cast, so a huge count fits an int and
        // waits 3599 seconds; a count of 1 or less does not wait at all.
        host_.sleepSeconds(static_cast<int>(count > 3600 ? 3600 : count) - 1);
    }
    // Succeeds whatever the address is, since nothing is sent to it.
    return 0;
}

int CommandInterpreter::runProgram(const std::vector<std::string>& words, Console& console) {
    // Programs are looked for in the current folder only.
    const std::string& program = words.front();
    if (!isFileThere(files_, program)) {
        notRecognized(console, program);
        return 1;
    }
    std::string path = toNativePath(program);
    if (path.find('/') == std::string::npos) {
        // A name without a slash could be searched for along PATH; "./" ties it to the file just
        // checked. "tool" becomes "./tool", while a path with a folder in it stays as it is.
        path = "./" + path;
    }
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    // The Status tells only whether the program could be started; its own exit code arrives here
    // and is returned unchanged, even when it is not 0.
    int exitCode = 1;
    const Status started = host_.runProgram(path, arguments, &exitCode);
    if (!started) {
        writeErrorLine(console, "The system cannot execute the specified program.");
        writeErrorLine(console, program + ": " + started.why);
        return 1;
    }
    return exitCode;
}

}  // namespace platform::posix
