#include "platform/sdl/SdlDevice.h"

#include <cctype>
#include <cstdlib>

namespace sdl {

SdlDevice::SdlDevice(const std::string& forced) {
    language = forced.empty() ? languageFromLocale(std::getenv("LC_ALL"),
                                                   std::getenv("LC_MESSAGES"), std::getenv("LANG"))
                              : forced;
}

std::string SdlDevice::languageFromLocale(const char* lcAll, const char* lcMessages,
                                          const char* lang) {
    const char* chosen = nullptr;
    for (const char* v : {lcAll, lcMessages, lang}) {
        if (v != nullptr && *v != '\0') {
            chosen = v;
            break;
        }
    }
    if (chosen == nullptr) return "en";
    // The language is the leading run of letters: "ja_JP.UTF-8", "ja.UTF-8", "ja".
    std::string code;
    for (const char* p = chosen; std::isalpha(static_cast<unsigned char>(*p)); ++p) {
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    }
    // Language codes have two or three letters; "C" and "POSIX" do not.
    if (code.size() < 2 || code.size() > 3) return "en";
    return code;
}

}  // namespace sdl
