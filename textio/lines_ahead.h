#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace textio {

// What a line rule says about the lines ahead of the reader: the next `count` lines stay as they
// are, except those that begin with one of up to three `stops` bytes, which the rule must see.
// The block path passes such lines on in one piece without looking at them one by one.
class LinesAhead {
  public:
    static constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t kMostStops = 3;

    LinesAhead() = default;  // no line can be passed
    LinesAhead(std::size_t count, std::string_view stops) : count_(count) {
        if (stops.size() > kMostStops) {
            throw std::logic_error("a line rule with more first bytes than the block path tests");
        }
        for (char stop : stops) {
            stops_[stopCount_++] = stop;
        }
    }

    // What two rules that see the same lines both leave alone: the fewer lines, and the stops of
    // both.
    LinesAhead together(const LinesAhead& other) const {
        LinesAhead both = *this;
        both.count_ = count_ < other.count_ ? count_ : other.count_;
        for (std::size_t i = 0; i < other.stopCount_; ++i) {
            if (!both.isStop(other.stops_[i])) {
                if (both.stopCount_ == kMostStops) {
                    throw std::logic_error("two line rules with more first bytes than tested");
                }
                both.stops_[both.stopCount_++] = other.stops_[i];
            }
        }
        return both;
    }

    std::size_t count() const { return count_; }
    std::size_t stopCount() const { return stopCount_; }
    char stop(std::size_t i) const { return stops_[i]; }
    bool isStop(char first) const {
        for (std::size_t i = 0; i < stopCount_; ++i) {
            if (stops_[i] == first) {
                return true;
            }
        }
        return false;
    }

  private:
    std::size_t count_ = 0;
    std::array<char, kMostStops> stops_{};
    std::size_t stopCount_ = 0;
};

}  // namespace textio
