#include "journal/journal_file.h"

#include <utility>

#include "texts/catalogue.h"

namespace journal {
namespace {

constexpr char kLineEnd[] = "\r\n";

platform::Status writeToDisk(platform::OutputFile& file, const std::string& text) {
    if (!file.write(text.data(), text.size())) {
        return file.status();
    }
    return file.syncToDisk();
}

std::string folderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? "." : path.substr(0, separator + 1);
}

}  // namespace

std::unique_ptr<JournalFile> JournalFile::create(platform::FileSystem& files,
                                                 const std::string& path, const Journal& plan,
                                                 platform::Status* failure) {
    const platform::Look look = files.lookAt(path);
    if (!look.status) {
        *failure = look.status;
        return nullptr;
    }
    if (look.entry != platform::Entry::nothing) {
        *failure = platform::Status::failure(texts::say(texts::Text::journalThereAlready),
                                             platform::ErrorKind::alreadyExists);
        return nullptr;
    }
    std::string text;
    for (const std::string& line : planLines(plan)) {
        text += line + kLineEnd;
    }
    if (text.size() > kMaxJournalBytes) {
        *failure = platform::Status::failure(texts::say(texts::Text::journalWouldBeTooLarge,
                                                        {{"bytes", std::to_string(text.size())}}));
        return nullptr;
    }
    std::unique_ptr<platform::OutputFile> file = files.openForWriting(path, failure);
    if (file == nullptr) {
        return nullptr;
    }
    platform::Status written = writeToDisk(*file, text);
    if (written) {
        written = files.syncFolder(folderOf(path));
    }
    if (!written) {
        file.reset();
        // Best effort: nothing has changed yet, and a journal that stays is read by the next
        // start like any other.
        (void)files.deleteFile(path);
        *failure = written;
        return nullptr;
    }
    return std::unique_ptr<JournalFile>(new JournalFile(files, path, std::move(file)));
}

platform::Status JournalFile::reach(const std::string& mark) {
    return writeToDisk(*file_, markLine(mark) + kLineEnd);
}

platform::Status JournalFile::remove() {
    // Every line is on the disk already: a failing close loses nothing, and once the file is
    // deleted the run is over whatever the close said.
    (void)file_->close();
    return removeJournal(files_, path_);
}

platform::Status removeJournal(platform::FileSystem& files, const std::string& path) {
    const platform::Status deleted = files.deleteFile(path);
    if (deleted) {
        // Once deleted the run is over. Should the folder not reach the disk and a power cut
        // bring the journal back, the next start finds its side files already in place or gone
        // and only deletes it: a failed sync here is no failure of the run.
        (void)files.syncFolder(folderOf(path));
    }
    return deleted;
}

ReadJournal readJournal(platform::FileSystem& files, const std::string& path) {
    ReadJournal result;
    // A journal that cannot be looked at is one that cannot be read: taken for none, the run
    // it tells of would never be put right.
    const platform::Look look = files.lookAt(path);
    if (!look.status) {
        result.found = Found::unreadable;
        result.failure = look.status;
        return result;
    }
    if (look.entry == platform::Entry::nothing) {
        return result;
    }
    std::unique_ptr<platform::InputFile> file = files.openForReading(path, &result.failure);
    if (file == nullptr) {
        result.found = Found::unreadable;
        return result;
    }
    std::string text;
    char buffer[4096];
    for (std::size_t count; (count = file->read(buffer, sizeof buffer)) > 0;) {
        if (text.size() + count > kMaxJournalBytes) {
            result.found = Found::tooLarge;
            return result;
        }
        text.append(buffer, count);
    }
    if (!file->status()) {
        result.found = Found::unreadable;
        result.failure = file->status();
        return result;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(kLineEnd, start)) != std::string::npos;
         start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    result.found = Found::read;
    result.verdict = parseJournal(lines, result.journal, text.substr(start));
    return result;
}

}  // namespace journal
