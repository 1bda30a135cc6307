#pragma once
// Log lines. Everything the game reports goes through logLine (information),
// logWarning (something went wrong and a safe default was taken) or logError
// (error priority). The backend decides where lines end up; the headless one
// records them for tests.

#include <string>

namespace engine {

class Log {
public:
    virtual ~Log() = default;
    virtual void line(const std::string& text) = 0;
    virtual void error(const std::string& text) = 0;
    // A log that does not tell warnings apart shows them as errors, so that
    // they are never hidden among the information.
    virtual void warning(const std::string& text) { error(text); }
};

// printf-style helpers that format and hand the line to the current Log
// service (stderr when none is installed).
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine

// The assertion record that follows every "... is undefined." line: an
// error-priority line "%s function:%s line:%d" naming where it happened.
#define YF_LOG_ASSERT() ::engine::logError("%s function:%s line:%d", __FILE__, __func__, __LINE__)
