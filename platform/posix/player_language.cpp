#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/language.h"

namespace platform {

Language playerLanguage() {
    // The first of these that is set and not empty names the messages' locale.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            return std::strncmp(value, "de", 2) == 0 ? Language::german : Language::english;
        }
    }
    return Language::english;
}

}  // namespace platform
