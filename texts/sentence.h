#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"
#include "texts/catalogue.h"

// One way to build what the player reads about a failure: what failed and with which file, the
// system's reason, what the folder is now, and what to do.
namespace texts {

// The program the player starts once the cause is fixed.
enum class Program { installer, uninstaller, korvel };
const char* programFile(Program program);

// What to do about a failure of this kind, ending with the program to start then.
std::string advice(platform::ErrorKind kind, Program next);

// The system's reason as one sentence: its line ends and blanks trimmed, a full stop added only
// where it has none.
std::string endSentence(std::string_view reason);

// The system's reason for a failed call as one sentence; for a file another program held to the
// end of the wait, followed by the sentence that says so.
std::string reasonOf(const platform::Status& status);

struct Failure {
    std::string file;       // the file or folder concerned
    std::string what;       // what could not be done with it, after "<file>: "
    std::string reason;     // the system's reason; may be empty
    std::string folderNow;  // what the folder is now: "Nothing was changed."
    std::string toDo;       // one thing to do, usually advice()
};

// "<file>: <what>: <reason>." on its first line; what the folder is now and what to do on the
// second.
std::string sentence(const Failure& failure);

// The text with each of its lines broken at blanks so that none is longer than `width`; a word
// longer than that (a long path) stands alone on its line. Line ends are CR LF.
std::string wrapped(std::string_view text, std::size_t width = 79);

}  // namespace texts
