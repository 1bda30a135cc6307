#include "platform/sdl/SdlLog.h"

#include <cstdio>

namespace sdl {

void SdlLog::line(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

void SdlLog::error(const std::string& text) {
    std::fprintf(stderr, "E %s\n", text.c_str());
}

}  // namespace sdl
