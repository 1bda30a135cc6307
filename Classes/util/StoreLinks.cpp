// The addresses come from the build (CMake checks that each is an http or
// https address); without them every answer is empty.

#include "util/StoreLinks.h"

#ifndef YF_SITE_URL
#define YF_SITE_URL ""
#endif
#ifndef YF_MORE_GAMES_URL
#define YF_MORE_GAMES_URL ""
#endif
#ifndef YF_SHARE_URL
#define YF_SHARE_URL ""
#endif

namespace {

const char* orSite(const char* address) {
    return address[0] != '\0' ? address : YF_SITE_URL;
}

void eraseAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

const char* StoreLinks::sitePage() {
    return YF_SITE_URL;
}

const char* StoreLinks::developerPage() {
    return orSite(YF_MORE_GAMES_URL);
}

const char* StoreLinks::storePage(bool /*english*/) {
    return orSite(YF_SHARE_URL);
}

std::string StoreLinks::tidyShareText(std::string text) {
    if (storePage(true)[0] != '\0') return text;
    eraseAll(text, "\xE3\x80\x90\xE3\x80\x91", "");  // 【】
    eraseAll(text, "  ", " ");
    return text;
}
