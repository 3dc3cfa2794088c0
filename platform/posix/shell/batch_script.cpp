/*
 * Splits a batch file into lines and runs them in turn: expand puts the variables in, then execute
 * handles labels, goto, set and if itself and passes other commands to the interpreter. While a
 * line runs, next_ already points past it, so a goto works by overwriting next_. exitCode_ keeps
 * the latest result: a command's own code, 0 after a good set, 1 after fail; a label or a goto
 * that finds its target leaves it alone.
 */
#include "posix/shell/batch_script.h"

#include "posix/shell/command_words.h"
#include "posix/shell/shell_looks.h"

namespace platform::posix {

namespace {

void writeErrorLine(Console& console, const std::string& text) {
    console.writeError(text);
    console.writeError("\r\n");
}

// A blank must follow the word, so "settle" is not a "set", and a bare "goto" goes to the
// interpreter like any other command.
bool startsWithWord(std::string_view text, std::string_view word) {
    return text.size() > word.size() && equalsIgnoringCase(text.substr(0, word.size()), word) &&
           (text[word.size()] == ' ' || text[word.size()] == '\t');
}

// Takes one leading colon off and ignores case, so "goto end", "goto :End" and the line ":end" all
// meet at END.
std::string labelOf(std::string_view text) {
    std::string word;
    takeWord(text, word);
    if (!word.empty() && word.front() == ':') {
        word.erase(0, 1);
    }
    return upperCase(word);
}

}  // namespace

BatchScript::BatchScript(CommandInterpreter& interpreter, FileSystem& files, Console& console)
    : interpreter_(interpreter), files_(files), console_(console) {}

int BatchScript::runFile(const std::string& path) {
    Status failure;
    std::unique_ptr<InputFile> file = files_.openForReading(path, &failure);
    if (!file) {
        writeErrorLine(console_, path + ": " + failure.why);
        return 1;
    }
    std::string text;
    char buffer[4096];
    while (std::size_t got = file->read(buffer, sizeof buffer)) {
        text.append(buffer, got);
    }
    // read returns 0 at the end of the file and on a failure alike; only the status tells them
    // apart.
    if (!file->status()) {
        writeErrorLine(console_, path + ": " + file->status().why);
        return 1;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A line end at the very end adds no empty line: "a\r\nb\n" gives just "a" and "b".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        start = end + 1;
    }
    // Variables and the exit code are not reset, so a second run on the same object goes on with
    // them.
    next_ = 0;
    finished_ = false;
    while (!finished_ && next_ < lines.size()) {
        const std::string& line = lines[next_++];
        // Expanded each time the line is reached, so a loop made with goto sees the values of the
        // current round.
        execute(expand(line), lines);
    }
    return exitCode_;
}

std::string BatchScript::expand(const std::string& line) const {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '%') {
            out.push_back(line[i]);
            continue;
        }
        // With N set to 3, "%n%0" becomes "30". "%%" names an empty variable, which set never
        // stores, and so vanishes.
        const std::size_t close = line.find('%', i + 1);
        if (close == std::string::npos) {
            continue;  // a lone percent sign is dropped
        }
        // A variable never set stands for nothing.
        const auto found = variables_.find(upperCase(line.substr(i + 1, close - i - 1)));
        if (found != variables_.end()) {
            out += found->second;
        }
        // Goes on behind the closing sign, so percent signs inside a value are not expanded again.
        i = close;
    }
    return out;
}

void BatchScript::execute(std::string_view statement, const std::vector<std::string>& lines) {
    statement = trimBlanks(statement);
    if (!statement.empty() && statement.front() == '@') {
        statement = trimBlanks(statement.substr(1));
    }
    if (statement.empty() || statement.front() == ':' ||
        equalsIgnoringCase(statement, "echo off")) {
        return;
    }
    if (startsWithWord(statement, "goto")) {
        const std::string label = labelOf(statement.substr(4));
        std::size_t target = 0;
        if (!findLabel(label, lines, target)) {
            fail("The system cannot find the batch label specified - " +
                 std::string(trimBlanks(statement.substr(4))));
            finished_ = true;
            return;
        }
        next_ = target + 1;
        return;
    }
    if (startsWithWord(statement, "set")) {
        const std::string_view rest = trimBlanks(statement.substr(3));
        if (startsWithWord(rest, "/a")) {
            addTo(trimBlanks(rest.substr(2)));
        } else {
            assign(rest);
        }
        return;
    }
    if (startsWithWord(statement, "if")) {
        conditional(statement.substr(2), lines);
        return;
    }
    exitCode_ = interpreter_.run(std::string(statement));
}

void BatchScript::assign(std::string_view assignment) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        fail("The syntax of the command is incorrect.");
        return;
    }
    // Only the name is trimmed: "set A = b" stores " b" under A. An empty value is stored too and
    // expands just like a variable never set.
    variables_[upperCase(trimBlanks(assignment.substr(0, equals)))] =
        std::string(assignment.substr(equals + 1));
    exitCode_ = 0;
}

void BatchScript::addTo(std::string_view expression) {
    const std::size_t plusEquals = expression.find("+=");
    long long operand = 0;
    // Checked before anything is stored, so a bad operand leaves the variable as it was.
    if (plusEquals == std::string_view::npos || plusEquals == 0 ||
        !parseInteger(trimBlanks(expression.substr(plusEquals + 2)), operand)) {
        fail("The syntax of the command is incorrect.");
        return;
    }
    const std::string name = upperCase(trimBlanks(expression.substr(0, plusEquals)));
    // As with the Windows one, a variable that holds no number counts as 0.
    long long value = 0;
    const auto found = variables_.find(name);
    if (found == variables_.end() || !parseInteger(found->second, value)) {
        // Makes the 0 certain, whatever the failed parse left in value.
        value = 0;
    }
    // The sum is kept as text, for expand and the next addition to read: with N at 2, "N+=3"
    // stores "5".
    variables_[name] = std::to_string(value + operand);
    exitCode_ = 0;
}

void BatchScript::conditional(std::string_view rest, const std::vector<std::string>& lines) {
    std::string word;
    takeWord(rest, word);
    const bool negate = equalsIgnoringCase(word, "not");
    if (negate) {
        takeWord(rest, word);
    }
    bool holds = false;
    if (equalsIgnoringCase(word, "exist")) {
        std::string path;
        takeWord(rest, path);
        holds = isThere(files_, path);
    } else {
        const std::string left = word;
        std::string operation;
        std::string right;
        takeWord(rest, operation);
        takeWord(rest, right);
        // A variable never set shifts the words: "if %N% geq 3 pause" is read with "geq" on the
        // left and "3" as the operation, and the batch ends here.
        if (!equalsIgnoringCase(operation, "geq")) {
            fail(operation + " was unexpected at this time.");
            finished_ = true;
            return;
        }
        long long a = 0;
        long long b = 0;
        // As numbers 10 geq 9 holds; as text "10" would sort before "9".
        holds = parseInteger(left, a) && parseInteger(right, b) ? a >= b : left >= right;
    }
    if (holds != negate) {
        // The rest is a whole statement, so it may be a goto, a set or another if.
        execute(rest, lines);
    }
}

bool BatchScript::findLabel(const std::string& label, const std::vector<std::string>& lines,
                            std::size_t& line) const {
    // Searches from the top, so a goto can jump backwards, and the first of two equal labels wins.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view text = trimBlanks(lines[i]);
        if (!text.empty() && text.front() == ':' && labelOf(text) == label) {
            line = i;
            return true;
        }
    }
    return false;
}

// Does not end the batch by itself; a caller that must stop sets finished_ as well.
void BatchScript::fail(const std::string& message) {
    writeErrorLine(console_, message);
    exitCode_ = 1;
}

}  // namespace platform::posix
