// The browser's language as a two-letter code. Reads navigator.language
// once, at start; under node (no navigator) it is English.
#include "platform/web/WebDevice.h"

#include <emscripten.h>

#include <cstdlib>

namespace web {

namespace {

// clang-format off
EM_JS(char*, yf_browser_language, (), {
    var tag = (typeof navigator !== "undefined" && navigator.language) ? navigator.language : "en";
    return allocateUTF8(tag);
});
// clang-format on

}  // namespace

std::string WebDevice::fromLanguageTag(const std::string& tag) {
    std::string code;
    for (char c : tag) {
        if (c == '-' || c == '_') break;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return "en";
        code += c;
    }
    return code.size() == 2 ? code : "en";
}

WebDevice::WebDevice(const std::string& forced) {
    if (!forced.empty()) {
        language = forced;
        return;
    }
    char* tag = yf_browser_language();
    language = fromLanguageTag(tag != nullptr ? tag : "en");
    std::free(tag);
}

}  // namespace web
