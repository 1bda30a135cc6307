// Log lines into the browser console (or node's stdout/stderr).
// Never throws and never blocks.
#include "platform/web/WebLog.h"

#include <emscripten/emscripten.h>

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

// A warning (a refused value, a fallback taken) is console.warn: seen, but
// no error of the page.
void WebLog::warning(const std::string& text) {
    emscripten_log(EM_LOG_CONSOLE | EM_LOG_WARN, "W %s", text.c_str());
}

}  // namespace web
