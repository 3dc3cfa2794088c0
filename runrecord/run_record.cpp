/*
 * Keeps the lines of a run record on the disk: create() writes the first ones, append() adds to
 * the file it left open, remove() closes and deletes it, and readRunRecord() gives a later start
 * the lines back. Writer and reader share kLineEnd, which marks a line as complete; the reader
 * also counts on its being two characters long.
 */
#include "runrecord/run_record.h"

#include <utility>

namespace runrecord {
namespace {

constexpr char kLineEnd[] = "\r\n";

platform::Status writeLineToDisk(platform::OutputFile& file, const std::string& line) {
    const std::string text = line + kLineEnd;
    if (!file.write(text.data(), text.size())) {
        return file.status();
    }
    return file.syncToDisk();
}

}  // namespace

std::unique_ptr<RunRecord> RunRecord::create(platform::FileSystem& files, const std::string& path,
                                             const std::vector<std::string>& lines,
                                             platform::Status* failure) {
    if (files.exists(path)) {
        *failure =
            platform::Status::failure("it is there already", platform::ErrorKind::alreadyExists);
        return nullptr;
    }
    std::string why;
    std::unique_ptr<platform::OutputFile> file = files.openForWriting(path, &why);
    if (file == nullptr) {
        *failure = platform::Status::failure(why, platform::ErrorKind::other);
        return nullptr;
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line + kLineEnd;
    }
    // All first lines go out in one write and one sync; a failed write skips the sync and reports
    // the file's own status.
    platform::Status written =
        file->write(text.data(), text.size()) ? file->syncToDisk() : file->status();
    if (!written) {
        // The file is closed before it is deleted, as Windows normally refuses to delete an open
        // one. A partial record left behind would make the next create() stop at exists().
        file.reset();
        files.deleteFile(path);
        *failure = written;
        return nullptr;
    }
    return std::unique_ptr<RunRecord>(new RunRecord(files, path, std::move(file)));
}

platform::Status RunRecord::append(const std::string& line) {
    return writeLineToDisk(*file_, line);
}

platform::Status RunRecord::remove() {
    const platform::Status closed = file_->close();
    // Deletion is tried even if closing failed, and its failure is the one reported when both go
    // wrong.
    const platform::Status deleted = files_.deleteFile(path_);
    return deleted ? closed : deleted;
}

RecordFound readRunRecord(platform::FileSystem& files, const std::string& path,
                          std::vector<std::string>& lines, platform::Status* failure) {
    lines.clear();
    if (!files.exists(path)) {
        return RecordFound::none;
    }
    std::string why;
    std::unique_ptr<platform::InputFile> file = files.openForReading(path, &why);
    if (file == nullptr) {
        *failure = platform::Status::failure(why);
        return RecordFound::unreadable;
    }
    // A record is a few kilobytes: read whole.
    std::string text;
    char buffer[4096];
    for (std::size_t count; (count = file->read(buffer, sizeof buffer)) > 0;) {
        text.append(buffer, count);
    }
    // The loop stops at a count of 0 whether the file ended or a read failed; the status tells
    // which.
    if (!file->status()) {
        *failure = file->status();
        return RecordFound::unreadable;
    }
    std::size_t start = 0;
    // With "a\r\nb" the first end is 1 and the next start 3; no line end follows b, so only a is
    // returned.
    for (std::size_t end; (end = text.find(kLineEnd, start)) != std::string::npos;
         start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return RecordFound::read;
}

}  // namespace runrecord
