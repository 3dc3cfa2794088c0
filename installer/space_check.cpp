#include "installer/space_check.h"

#include <cstdint>
#include <string>

#include "installer/failure_advice.h"
#include "installer/run_plan.h"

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
    context.console().writeError(
        "\r\nNot enough free space on the drive of the game folder: this run needs about " +
        std::to_string(megabytesRoundedUp(needed)) + " MB, " + std::to_string(*free / kMegabyte) +
        " MB are free. Nothing was changed. " + adviceFor(platform::ErrorKind::diskFull, mode) +
        "\r\n");
    return false;
}

}  // namespace installer
