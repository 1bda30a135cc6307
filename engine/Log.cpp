#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/Services.h"

namespace engine {

namespace {

// Lines may come from any thread (a host calling in from the wrong one is
// told so in the log), while the logs behind services() keep plain vectors
// and files. One lock here serialises every line; recursive because a log
// may itself report a problem of its own through these functions.
std::recursive_mutex& logLock() {
    static std::recursive_mutex lock;
    return lock;
}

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

// One line to the installed log at its level (stderr, with the level's
// prefix, when none is installed), under the lock.
void emit(void (Log::*level)(const std::string&), const char* prefix, const std::string& text) {
    const std::lock_guard<std::recursive_mutex> hold(logLock());
    if (Log* log = services().log) {
        (log->*level)(text);
    } else {
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
}

}  // namespace

void logLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    emit(&Log::line, "", text);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    emit(&Log::warning, "W ", text);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    emit(&Log::error, "E ", text);
}

}  // namespace engine
