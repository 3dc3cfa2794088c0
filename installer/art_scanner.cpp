#include "installer/art_scanner.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace installer {

ArtScanner::ArtScanner(const ArtArchiveStep& step, ArtScanSink& sink, std::size_t blockSize)
    : sink_(sink),
      dotPerMillionPasses_(step.dotPerMillionPasses),
      buffer_(kCarryRoom + std::max<std::size_t>(blockSize, 1)) {
    std::size_t pairs = 0;
    for (const ArtRule& rule : step.rules) {
        // A carried name must fit in front of the read space, and the quick test needs the
        // first two bytes of every name.
        if (rule.name.size() < 2 || rule.name.size() > kCarryRoom || rule.name[0] != rule.trigger) {
            throw std::logic_error("art rule does not fit the scanner");
        }
        const auto first = static_cast<unsigned char>(rule.name[0]);
        const auto second = static_cast<unsigned char>(rule.name[1]);
        isTrigger_[first] = true;
        rulesByTrigger_[first].push_back(&rule);
        bool known = false;
        for (std::size_t i = 0; i < pairs; ++i) {
            known = known || (pairFirst_[i] == first && pairSecond_[i] == second);
        }
        if (!known) {
            if (pairs == kPairSlots) {
                throw std::logic_error("art rules have too many different beginnings");
            }
            pairFirst_[pairs] = first;
            pairSecond_[pairs] = second;
            ++pairs;
        }
    }
    if (pairs == 0) {
        throw std::logic_error("art step without rules");
    }
    // Unused slots repeat the first pair, so the quick test needs no count.
    for (std::size_t i = pairs; i < kPairSlots; ++i) {
        pairFirst_[i] = pairFirst_[0];
        pairSecond_[i] = pairSecond_[0];
    }
}

void ArtScanner::scan(std::size_t count) {
    count = std::min(count, readSpaceSize());
    char* begin = readSpace() - carried_;
    char* end = readSpace() + count;
    char* stop = scanRegion(begin, end, false);
    carried_ = static_cast<std::size_t>(end - stop);
    std::memmove(readSpace() - carried_, stop, carried_);
}

void ArtScanner::finish() {
    char* begin = readSpace() - carried_;
    scanRegion(begin, readSpace(), true);
    carried_ = 0;
    countPasses(1);  // the pass that meets the end of the backup
}

std::uint64_t ArtScanner::takeDots() {
    const std::uint64_t dots = dots_;
    dots_ = 0;
    return dots;
}

char* ArtScanner::scanRegion(char* begin, char* end, bool atEndOfInput) {
    char* copiedFrom = begin;  // start of the bytes not yet handed to the sink
    char* at = begin;
    std::uint64_t names = 0;
    std::uint64_t nameBytes = 0;
    while (at < end) {
        at = nextTrigger(at, end);
        if (at == end) {
            break;
        }
        const ArtRule* rule = nullptr;
        const Decision decision =
            decide(at, static_cast<std::size_t>(end - at), atEndOfInput, rule);
        if (decision == Decision::needMoreBytes) {
            break;
        }
        if (decision == Decision::copyTrigger) {
            ++at;
            continue;
        }
        ++names;
        nameBytes += rule->name.size();
        if (rule->partner.size() == rule->name.size()) {
            // Exchanged where it lies: these bytes are never scanned again.
            std::memcpy(at, rule->partner.data(), rule->partner.size());
        } else {
            emit(copiedFrom, at);
            sink_.writeBytes(rule->partner.data(), rule->partner.size());
            copiedFrom = at + rule->name.size();
        }
        at += rule->name.size();
    }
    char* stop = std::min(at, end);
    emit(copiedFrom, stop);
    dots_ += names;
    // One pass for every byte copied alone and one for every name exchanged.
    countPasses(static_cast<std::uint64_t>(stop - begin) - nameBytes + names);
    return stop;
}

char* ArtScanner::nextTrigger(char* from, char* end) const {
    auto* at = reinterpret_cast<const unsigned char*>(from);
    auto* last = reinterpret_cast<const unsigned char*>(end);
    while (at < last) {
        // A block is tested only while the byte after it can be read too.
        while (last - at > kBlock && !blockMayHoldName(at)) {
            at += kBlock;
        }
        const unsigned char* blockEnd = last - at > kBlock ? at + kBlock : last;
        for (; at < blockEnd; ++at) {
            if (isTrigger_[*at]) {
                return from + (reinterpret_cast<const char*>(at) - from);
            }
        }
    }
    return end;
}

// Written without branches so that the compiler tests many bytes at once.
bool ArtScanner::blockMayHoldName(const unsigned char* block) const {
    const unsigned char f0 = pairFirst_[0], f1 = pairFirst_[1], f2 = pairFirst_[2],
                        f3 = pairFirst_[3];
    const unsigned char s0 = pairSecond_[0], s1 = pairSecond_[1], s2 = pairSecond_[2],
                        s3 = pairSecond_[3];
    unsigned char found = 0;
    for (std::ptrdiff_t i = 0; i < kBlock; ++i) {
        const unsigned char a = block[i];
        const unsigned char b = block[i + 1];
        found |= static_cast<unsigned char>(((a == f0) & (b == s0)) | ((a == f1) & (b == s1)) |
                                            ((a == f2) & (b == s2)) | ((a == f3) & (b == s3)));
    }
    return found != 0;
}

ArtScanner::Decision ArtScanner::decide(const char* at, std::size_t available, bool atEndOfInput,
                                        const ArtRule*& matched) const {
    // Rules in table order; a rule that could still match once more bytes arrive keeps every
    // later rule from deciding.
    for (const ArtRule* rule : rulesByTrigger_[static_cast<unsigned char>(*at)]) {
        const std::size_t length = rule->name.size();
        if (available >= length) {
            if (std::memcmp(at, rule->name.data(), length) == 0) {
                matched = rule;
                return Decision::exchange;
            }
        } else if (!atEndOfInput && std::memcmp(at, rule->name.data(), available) == 0) {
            return Decision::needMoreBytes;
        }
    }
    return Decision::copyTrigger;
}

void ArtScanner::countPasses(std::uint64_t passes) {
    if (!dotPerMillionPasses_) {
        return;
    }
    const auto total = static_cast<std::uint64_t>(passCounter_) + passes;
    dots_ += total / kPassesPerProgressDot;
    passCounter_ = static_cast<std::int64_t>(total % kPassesPerProgressDot);
}

void ArtScanner::emit(const char* begin, const char* end) {
    if (end > begin) {
        sink_.writeBytes(begin, static_cast<std::size_t>(end - begin));
    }
}

}  // namespace installer
