#include "textio/line_reader.h"

#include <cstring>

namespace textio {

LineReader::LineReader(platform::InputFile& file, std::size_t bufferSize)
    : file_(file), buffer_(bufferSize == 0 ? 1 : bufferSize) {}

bool LineReader::fill() {
    begin_ = 0;
    end_ = file_.read(buffer_.data(), buffer_.size());
    return end_ > 0;
}

bool LineReader::atEnd() {
    return begin_ == end_ && !fill();
}

bool LineReader::readLine(std::string& line) {
    line.clear();
    if (atEnd()) {
        return false;
    }
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', available));
        if (newline != nullptr) {
            const std::size_t length = static_cast<std::size_t>(newline - start);
            line.append(start, length);
            begin_ += length + 1;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return true;
        }
        line.append(start, available);
        begin_ = end_;
        if (!fill()) {
            return true;  // last line without a line end
        }
    }
}

}  // namespace textio
