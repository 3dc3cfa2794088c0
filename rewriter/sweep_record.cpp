#include "rewriter/sweep_record.h"

namespace rewriter::sweep_record {

namespace {

const std::string kFirstLinePrefix = "country files rewritten by ";
const std::string kEndLine = "end of list";

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::vector<std::string> Lines(const std::string& program, const std::vector<std::string>& names) {
    std::vector<std::string> lines;
    lines.reserve(names.size() + 2);
    lines.push_back(kFirstLinePrefix + program);
    lines.insert(lines.end(), names.begin(), names.end());
    lines.push_back(kEndLine);
    return lines;
}

Contents Read(const std::vector<std::string>& lines) {
    Contents contents;
    if (lines.empty() || lines.front().rfind(kFirstLinePrefix, 0) != 0) {
        return contents;
    }
    contents.program = lines.front().substr(kFirstLinePrefix.size());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] == kEndLine) {
            contents.complete = i + 1 == lines.size();
            break;
        }
        contents.names.push_back(lines[i]);
    }
    return contents;
}

bool IsCountryFileName(const std::string& name) {
    return name.size() > 4 && endsWith(name, ".sav") &&
           name.find_first_of("/\\:") == std::string::npos;
}

}  // namespace rewriter::sweep_record
