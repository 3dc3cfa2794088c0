#include "installer/space_check.h"

#include <cstdint>
#include <string>

#include "installer/failure_advice.h"
#include "installer/run_plan.h"
#include "texts/catalogue.h"

namespace installer {
namespace {

constexpr std::uint64_t kMegabyte = 1024 * 1024;
// Room for the record, and for files that grow a little (lines ended anew with CR LF, longer
// names in an archive).
constexpr std::uint64_t kMargin = 4 * kMegabyte;

std::uint64_t megabytesRoundedUp(std::uint64_t bytes) {
    return (bytes + kMegabyte - 1) / kMegabyte;
}

}  // namespace

bool enoughSpaceFor(InstallerContext& context, RunMode mode) {
    std::uint64_t needed = kMargin;
    // Countries 34 and 41 are written twice: once by the exchange, once by the sweep.
    for (const PlannedBackup& backup : plannedBackups()) {
        needed += context.files().fileSize(backup.live).value_or(0);
    }
    needed += needed / 100;
    const std::optional<std::uint64_t> free = context.files().freeSpace(".");
    if (!free || *free >= needed) {
        return true;
    }
    const std::string lack =
        texts::say(texts::Text::notEnoughSpace,
                   {{"needed", std::to_string(megabytesRoundedUp(needed))},
                    {"free", *free < kMegabyte ? texts::say(texts::Text::lessThanOne)
                                               : std::to_string(*free / kMegabyte)}});
    context.tell("",
                 {"", lack, "", texts::say(texts::Text::nothingChanged),
                  adviceFor(platform::ErrorKind::diskFull, mode)},
                 platform::ErrorKind::diskFull);
    return false;
}

}  // namespace installer
