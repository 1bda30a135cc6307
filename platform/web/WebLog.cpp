// Log lines into the browser console (or node's stdout/stderr).
// Never throws and never blocks.
#include "platform/web/WebLog.h"

#include <cstdio>

namespace web {

// emscripten sends stdout to console.log and stderr to console.error.
void WebLog::line(const std::string& text) {
    std::fprintf(stdout, "%s\n", text.c_str());
    std::fflush(stdout);
}

void WebLog::error(const std::string& text) {
    std::fprintf(stderr, "E %s\n", text.c_str());
    std::fflush(stderr);
}

}  // namespace web
