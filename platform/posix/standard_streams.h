#pragma once

namespace platform::posix {

// A program started with standard input, output or error closed would hand that descriptor to
// the next file it opens, and its console output would land in that file. Puts /dev/null on
// each of descriptors 0, 1 and 2 that is closed. Call before anything else is opened.
void fillClosedStandardStreams();

}  // namespace platform::posix
