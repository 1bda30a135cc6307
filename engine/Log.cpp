#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/Services.h"

namespace engine {

namespace {

std::string vformat(const char* format, va_list args) {
    char small[256];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return format;
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    return std::string(big.data(), static_cast<size_t>(n));
}

}  // namespace

void logLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    if (Log* log = services().log) {
        log->line(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    if (Log* log = services().log) {
        log->warning(text);
    } else {
        std::fprintf(stderr, "W %s\n", text.c_str());
    }
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    if (Log* log = services().log) {
        log->error(text);
    } else {
        std::fprintf(stderr, "E %s\n", text.c_str());
    }
}

}  // namespace engine
