/*
 * Builds a window title by handing say PELLOX_VERSION as its "version" value.
 */
#include "texts/window_title.h"

namespace texts {

std::string windowTitle(Text title) {
    return say(title, {{"version", PELLOX_VERSION}});
}

}  // namespace texts
