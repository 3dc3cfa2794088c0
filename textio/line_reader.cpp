#include "textio/line_reader.h"

#include <cstring>

#include "textio/line_writer.h"

namespace textio {

LineReader::LineReader(platform::InputFile& file, std::size_t bufferSize, LineScanWidth scanWidth)
    : file_(file),
      buffer_(bufferSize == 0 ? 1 : bufferSize),
      bufferSize_(bufferSize == 0 ? 1 : bufferSize),
      scan_(lineScanner(scanWidth)) {}

bool LineReader::fill() {
    if (lentTo_ != nullptr) {
        lentTo_->settleLent();
    }
    begin_ = 0;
    end_ = file_.read(buffer_.get(), bufferSize_);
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
        const char* start = buffer_.get() + begin_;
        const std::size_t available = end_ - begin_;
        const char* newline = findLineFeed(start, available);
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

// The line goes on past the buffer's end (once per buffer at most), or the buffer is used up.
bool LineReader::readLineAcrossBuffers(std::string_view& line) {
    if (!readLine(spill_)) {
        line = {};
        return false;
    }
    line = spill_;
    return true;
}

// The next atEnd() refills the buffer: a caller that still looks at the line afterwards finds it
// in the spill.
void LineReader::keepBeyondRefill(std::string_view& line) {
    spill_.assign(line.data(), line.size());
    line = spill_;
}

}  // namespace textio
