/*
 * Runs a batch file: the text is read whole and cut into lines, and each line has its percent
 * signs expanded just before it is executed, so it sees what earlier lines set. Jumps, variables,
 * conditions and exit are carried out here, and statements of other kinds go to the command
 * interpreter, whose result becomes the exit code. The list of lines travels down with each
 * statement because a goto, even one behind an if, searches it. Variables and the exit code stay
 * in the object from one run to the next, while the position and the finished flag start anew.
 */
#include "posix/batch_script.h"

#include "posix/command_words.h"

namespace platform::posix {

namespace {

void writeErrorLine(Console& console, const std::string& text) {
    console.writeError(text);
    console.writeError("\r\n");
}

// The word must end at a blank, a tab or the end of the text: "set x=1" starts with "set",
// "settle" does not.
bool startsWithWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && equalsIgnoringCase(text.substr(0, word.size()), word) &&
           (text.size() == word.size() || text[word.size()] == ' ' || text[word.size()] == '\t');
}

// Brings a goto's target and a label line to one form, so that the two can be compared: "done",
// ":done" and ":Done" all give "DONE". Only the first word counts, so text after a label is
// ignored.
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
    std::string why;
    std::unique_ptr<InputFile> file = files_.openForReading(path, &why);
    if (!file) {
        writeErrorLine(console_, path + ": " + why);
        return 1;
    }
    std::string text;
    char buffer[4096];
    while (std::size_t got = file->read(buffer, sizeof buffer)) {
        text.append(buffer, got);
    }
    // Checked before the first line runs, so a read that fails half way never leaves half a script
    // carried out.
    if (!file->status()) {
        writeErrorLine(console_, path + ": " + file->status().why);
        return 1;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The last line needs no line feed, and a final one adds no empty line: "a\r\nb" and
    // "a\r\nb\r\n" both give "a" and "b". Empty lines in between are kept.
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
    path_ = path;
    return runLines(lines);
}

int BatchScript::runLines(const std::vector<std::string>& lines) {
    next_ = 0;
    finished_ = false;
    while (!finished_ && next_ < lines.size()) {
        // The position moves on before the line is executed, so a goto in that line can overwrite
        // it and the loop continues from there.
        const std::string& line = lines[next_++];
        execute(expand(line), lines);
    }
    return exitCode_;
}

// One pass from left to right; inserted text is not scanned again. With exit code 2, "if
// %errorlevel% neq 0" becomes "if 2 neq 0", unless a variable named ERRORLEVEL is set, which comes
// first. "%%" gives one percent sign, %0 the script's path, and %1 to %9 as well as unknown names
// give nothing.
std::string BatchScript::expand(const std::string& line) const {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '%') {
            out.push_back(line[i]);
            continue;
        }
        if (i + 1 < line.size() && line[i + 1] == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        if (i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9') {
            if (line[i + 1] == '0') {
                out += path_;
            }
            ++i;
            continue;
        }
        const std::size_t close = line.find('%', i + 1);
        if (close == std::string::npos) {
            continue;  // a lone percent sign is dropped
        }
        const std::string name = upperCase(line.substr(i + 1, close - i - 1));
        const auto found = variables_.find(name);
        if (found != variables_.end()) {
            out += found->second;
        } else if (name == "ERRORLEVEL") {
            out += std::to_string(exitCode_);
        }
        // Stops on the closing percent sign; the loop's own step then passes it, so it cannot open
        // another name.
        i = close;
    }
    return out;
}

void BatchScript::execute(std::string_view statement, const std::vector<std::string>& lines) {
    statement = trimBlanks(statement);
    while (!statement.empty() && statement.front() == '@') {
        statement = trimBlanks(statement.substr(1));
    }
    // Labels and remarks do nothing when reached and leave the exit code as it was.
    if (statement.empty() || statement.front() == ':' || startsWithWord(statement, "rem") ||
        equalsIgnoringCase(statement, "rem")) {
        return;
    }
    // Lines are not echoed here, so both switches have no effect; an echo with other text goes on
    // to the interpreter.
    if (equalsIgnoringCase(statement, "echo off") || equalsIgnoringCase(statement, "echo on")) {
        return;
    }
    if (startsWithWord(statement, "goto")) {
        const std::string label = labelOf(statement.substr(4));
        // EOF is taken before the labels are searched: it needs no label line and ends the script
        // with the exit code it has.
        if (label == "EOF") {
            finished_ = true;
            return;
        }
        std::size_t target = 0;
        if (!findLabel(label, lines, target)) {
            writeErrorLine(console_, "The system cannot find the batch label specified - " +
                                         std::string(trimBlanks(statement.substr(4))));
            exitCode_ = 1;
            finished_ = true;
            return;
        }
        next_ = target + 1;
        return;
    }
    if (startsWithWord(statement, "set")) {
        std::string_view rest = trimBlanks(statement.substr(3));
        if (rest.size() >= 2 && equalsIgnoringCase(rest.substr(0, 2), "/a")) {
            calculate(trimBlanks(rest.substr(2)));
        } else {
            assign(rest);
        }
        return;
    }
    if (startsWithWord(statement, "if")) {
        conditional(statement.substr(2), lines);
        return;
    }
    if (startsWithWord(statement, "exit") || equalsIgnoringCase(statement, "exit")) {
        std::vector<std::string> words = splitWords(statement);
        // Words that are no number, such as "/b", are passed over: "exit /b 3" ends with 3. If
        // there are several numbers the last one counts; with none the exit code stays.
        for (std::size_t i = 1; i < words.size(); ++i) {
            long long code = 0;
            if (parseInteger(words[i], code)) {
                exitCode_ = static_cast<int>(code);
            }
        }
        finished_ = true;
        return;
    }
    exitCode_ = interpreter_.run(std::string(statement));
}

void BatchScript::assign(std::string_view assignment) {
    // Quotes around the whole assignment are not part of it: "x=a b" in quotes sets X to a b.
    if (assignment.size() >= 2 && assignment.front() == '"' && assignment.back() == '"') {
        assignment = assignment.substr(1, assignment.size() - 2);
    }
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        writeErrorLine(console_, "The syntax of the command is incorrect.");
        exitCode_ = 1;
        return;
    }
    const std::string name = upperCase(trimBlanks(assignment.substr(0, equals)));
    // The value is not trimmed, unlike the name: blanks right after the equals sign belong to it.
    const std::string value(assignment.substr(equals + 1));
    // An empty value removes the variable, so it later expands to nothing.
    if (value.empty()) {
        variables_.erase(name);
    } else {
        variables_[name] = value;
    }
    // A set that works clears the exit code of the command before it, so a script must test
    // ERRORLEVEL first.
    exitCode_ = 0;
}

void BatchScript::calculate(std::string_view expression) {
    if (expression.size() >= 2 && expression.front() == '"' && expression.back() == '"') {
        expression = expression.substr(1, expression.size() - 2);
    }
    const std::size_t equals = expression.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        writeErrorLine(console_, "Missing operand.");
        exitCode_ = 1;
        return;
    }
    char operation = '=';
    std::string_view left = expression.substr(0, equals);
    // The text before the equals sign is not empty here, as a leading equals sign was refused
    // above, so back() is valid. For "n+=2" it is "n+": the plus becomes the operation and "n" the
    // name, and an N of 5 becomes 7.
    if (left.back() == '+' || left.back() == '-' || left.back() == '*') {
        operation = left.back();
        left.remove_suffix(1);
    }
    const std::string name = upperCase(trimBlanks(left));
    const long long operand = numberOf(std::string(trimBlanks(expression.substr(equals + 1))));
    long long value = numberOf(name);
    switch (operation) {
        case '+':
            value += operand;
            break;
        case '-':
            value -= operand;
            break;
        case '*':
            value *= operand;
            break;
        default:
            value = operand;
            break;
    }
    variables_[name] = std::to_string(value);
    exitCode_ = 0;
}

// A number is taken as it is, otherwise the operand is a variable's name without percent signs:
// with STEP at 3, "n+=step" adds 3. An unset variable, or one that holds no number, counts as 0,
// so a counter needs no first value.
long long BatchScript::numberOf(const std::string& operand) const {
    long long value = 0;
    if (parseInteger(operand, value)) {
        return value;
    }
    const auto found = variables_.find(upperCase(operand));
    if (found != variables_.end() && parseInteger(found->second, value)) {
        return value;
    }
    return 0;
}

// Each word taken is cut from the front of `rest`, so what remains after the condition is the
// statement to run.
void BatchScript::conditional(std::string_view rest, const std::vector<std::string>& lines) {
    std::string word;
    bool negate = false;
    if (!takeWord(rest, word)) {
        writeErrorLine(console_, "The syntax of the command is incorrect.");
        exitCode_ = 1;
        return;
    }
    if (equalsIgnoringCase(word, "not")) {
        negate = true;
        takeWord(rest, word);
    }
    bool holds = false;
    if (equalsIgnoringCase(word, "exist")) {
        std::string path;
        takeWord(rest, path);
        holds = files_.exists(path);
    } else if (const std::size_t equals = word.find("=="); equals != std::string::npos) {
        // Both sides stand in the one word already taken and are compared as text: letter case and
        // quotes count.
        holds = word.substr(0, equals) == word.substr(equals + 2);
    } else {
        const std::string left = word;
        std::string operation;
        std::string right;
        takeWord(rest, operation);
        takeWord(rest, right);
        operation = upperCase(operation);
        long long a = 0;
        long long b = 0;
        // Compared as numbers only if both sides are numbers: "10 gtr 9" holds, though as text 10
        // comes before 9.
        const bool numbers = parseInteger(left, a) && parseInteger(right, b);
        const int order = numbers ? (a < b ? -1 : (a > b ? 1 : 0)) : left.compare(right);
        if (operation == "EQU") {
            holds = order == 0;
        } else if (operation == "NEQ") {
            holds = order != 0;
        } else if (operation == "LSS") {
            holds = order < 0;
        } else if (operation == "LEQ") {
            holds = order <= 0;
        } else if (operation == "GTR") {
            holds = order > 0;
        } else if (operation == "GEQ") {
            holds = order >= 0;
        } else {
            writeErrorLine(console_, operation + " was unexpected at this time.");
            exitCode_ = 1;
            // An unknown comparison ends the script, whereas an if with nothing after it only sets
            // the exit code and lets the next line run.
            finished_ = true;
            return;
        }
    }
    if (holds != negate) {
        // Going back through execute lets the statement be another if, a goto or a set. When the
        // condition does not hold, the exit code stays untouched.
        execute(rest, lines);
    }
}

// Searches from the top whatever the current position, so a goto can jump backwards to form a
// loop, and the first of two equal labels wins. Label lines are compared unexpanded, while the
// goto's own line has been expanded already.
bool BatchScript::findLabel(const std::string& label, const std::vector<std::string>& lines,
                            std::size_t& line) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view text = trimBlanks(lines[i]);
        if (!text.empty() && text.front() == ':' && labelOf(text) == label) {
            line = i;
            return true;
        }
    }
    return false;
}

}  // namespace platform::posix
