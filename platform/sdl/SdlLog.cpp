/*
 * Hands each message to the same method of `forward` when that is set, without the W or E mark,
 * and otherwise prints it to stderr.
 */
#include "platform/sdl/SdlLog.h"

#include <cstdio>

namespace sdl {

void SdlLog::line(const std::string& text) {
    if (forward != nullptr) return forward->line(text);
    std::fprintf(stderr, "%s\n", text.c_str());
}

void SdlLog::warning(const std::string& text) {
    if (forward != nullptr) return forward->warning(text);
    std::fprintf(stderr, "W %s\n", text.c_str());
}

void SdlLog::error(const std::string& text) {
    if (forward != nullptr) return forward->error(text);
    std::fprintf(stderr, "E %s\n", text.c_str());
}

}  // namespace sdl
