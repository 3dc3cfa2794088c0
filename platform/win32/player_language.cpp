#include <windows.h>

#include "platform/language.h"

namespace platform {

Language playerLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN ? Language::german
                                                                    : Language::english;
}

}  // namespace platform
