/*
 * Picks a fixed phrase of advice for a kind of I/O failure. The phrases end without a full stop
 * because the caller goes on with the sentence.
 */
#include "rewriter/rewrite_error.h"

namespace rewriter {

std::string WhatToDoAbout(platform::ErrorKind kind) {
    switch (kind) {
        case platform::ErrorKind::readOnly:
            return "Clear the file's read-only attribute (its Properties in Windows Explorer)";
        case platform::ErrorKind::inUse:
            return "Close the game, its editor and any program that may have the file open";
        case platform::ErrorKind::diskFull:
            return "Free some space on the drive";
        case platform::ErrorKind::accessDenied:
            return "Give your user the right to change files in this folder, or start the "
                   "program as administrator";
        case platform::ErrorKind::folder:
            return "Rename the folder named above, or move it out of this folder: only a file "
                   "may have that name";
        // Takes the kinds without a phrase of their own, among them the one RewriteError assumes
        // when none is given; "named above" relies on the error's text being shown first.
        default:
            return "Fix the cause named above";
    }
}

}  // namespace rewriter
