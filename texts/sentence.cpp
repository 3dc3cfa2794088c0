#include "texts/sentence.h"

#include <algorithm>

#include "filenames/shared_names.h"

namespace texts {

const char* programFile(Program program) {
    switch (program) {
        case Program::installer:
            return filenames::kInstaller;
        case Program::uninstaller:
            return filenames::kUninstaller;
        case Program::korvel:
            return filenames::kKorvel;
    }
    return "";
}

std::string advice(platform::ErrorKind kind, Program next) {
    Text text = Text::adviceOther;
    switch (kind) {
        case platform::ErrorKind::diskFull:
            text = Text::adviceDiskFull;
            break;
        case platform::ErrorKind::inUse:
            text = Text::adviceInUse;
            break;
        case platform::ErrorKind::readOnly:
            text = Text::adviceReadOnly;
            break;
        case platform::ErrorKind::accessDenied:
            text = Text::adviceAccessDenied;
            break;
        case platform::ErrorKind::notFound:
            text = Text::adviceNotFound;
            break;
        case platform::ErrorKind::alreadyExists:
            text = Text::adviceAlreadyExists;
            break;
        case platform::ErrorKind::folder:
            text = Text::adviceFolder;
            break;
        default:
            break;
    }
    return say(text, {{"program", programFile(next)}});
}

std::string endSentence(std::string_view reason) {
    const std::size_t first = reason.find_first_not_of(" \r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    std::string text(reason.substr(first, reason.find_last_not_of(" \r\n") + 1 - first));
    // "(Access denied.)" has its full stop already.
    const std::size_t end =
        text.back() == ')' && text.size() > 1 ? text.size() - 2 : text.size() - 1;
    const char last = text[end];
    if (last != '.' && last != '!' && last != '?') {
        text += '.';
    }
    return text;
}

namespace {

// What the platform added to the system's reason, in the player's words; empty when nothing.
std::string detailOf(const platform::Status& status) {
    switch (status.detail) {
        case platform::Detail::none:
            return {};
        case platform::Detail::readOnly:
            return say(Text::detailReadOnly);
        case platform::Detail::readOnlyOfAnotherUser:
            return say(Text::detailReadOnlyOfAnotherUser);
        case platform::Detail::onlyOwnerMayDelete:
            return say(Text::detailOnlyOwnerMayDelete);
        case platform::Detail::nothingWritten:
            return say(Text::detailNothingWritten);
        case platform::Detail::alreadyClosed:
            return say(Text::detailAlreadyClosed);
        case platform::Detail::unnamedSystemError:
            return say(Text::unnamedSystemError, {{"code", std::to_string(status.systemCode)}});
    }
    return {};
}

}  // namespace

std::string reasonOf(const platform::Status& status) {
    const std::string detail = detailOf(status);
    // Beside the system's reason the detail stands in brackets: "Permission denied (the file is
    // read-only)."
    std::string reason =
        endSentence(detail.empty() || status.why.empty() ? status.why + detail
                                                         : status.why + " (" + detail + ")");
    if (status.kind == platform::ErrorKind::inUse && status.heldSeconds > 0) {
        reason +=
            (reason.empty() ? "" : " ") +
            say(Text::heldByAnotherProgram, {{"seconds", std::to_string(status.heldSeconds)}});
    }
    return reason;
}

std::string sentence(const Failure& failure) {
    std::string text = failure.file.empty() ? failure.what : failure.file + ": " + failure.what;
    const std::string reason = endSentence(failure.reason);
    text = reason.empty() ? endSentence(text) : text + ": " + reason;
    std::string next = failure.folderNow;
    if (!failure.toDo.empty()) {
        next += (next.empty() ? "" : " ") + failure.toDo;
    }
    return next.empty() ? text : text + "\r\n" + next;
}

namespace {

bool isNumber(std::string_view word) {
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// The end of what may not be broken that begins at `start`: a word, or a number together with
// the word after it ("6 MB", "5 seconds"), which a reader takes as one.
std::size_t unitEnd(std::string_view text, std::size_t start) {
    const std::size_t end = std::min(text.find_first_of(" \r\n", start), text.size());
    if (isNumber(text.substr(start, end - start)) && end + 1 < text.size() && text[end] == ' ' &&
        text.find_first_of(" \r\n", end + 1) != end + 1) {
        return std::min(text.find_first_of(" \r\n", end + 1), text.size());
    }
    return end;
}

}  // namespace

std::string wrapped(std::string_view text, std::size_t width) {
    std::string out;
    std::size_t column = 0;
    std::size_t unbroken = 0;  // up to here a blank is no place to break
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\r' || c == '\n') {
            out += c;
            column = 0;
            ++at;
            continue;
        }
        if (c == ' ' && at >= unbroken) {
            const std::size_t wordStart = std::min(text.find_first_not_of(' ', at), text.size());
            const std::size_t wordEnd = unitEnd(text, wordStart);
            const std::size_t blanks = wordStart - at;
            const std::size_t wordLength = wordEnd - wordStart;
            unbroken = wordEnd;
            if (column > 0 && wordLength > 0 && column + blanks + wordLength > width) {
                out += "\r\n";
                column = 0;
                at += blanks;
                continue;
            }
            out.append(blanks, ' ');
            column += blanks;
            at += blanks;
            continue;
        }
        if (column == 0 && at >= unbroken) {
            unbroken = unitEnd(text, at);  // a line's first number keeps its unit too
        }
        out += c;
        ++column;
        ++at;
    }
    return out;
}

}  // namespace texts
