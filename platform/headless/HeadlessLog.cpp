/*
 * Appends each message to a list with its level, then prints it to stderr if `echo` is set and
 * passes it to the `forward` log at the same level. The list grows until clear() is called.
 */
#include "platform/headless/HeadlessLog.h"

#include <cstdio>

namespace headless {

void HeadlessLog::line(const std::string& text) {
    lines.push_back({false, text});
    if (echo) std::fprintf(stderr, "%s\n", text.c_str());
    if (forward != nullptr) forward->line(text);
}

void HeadlessLog::warning(const std::string& text) {
    // The fields are error, text, warning in that order, so a warning leaves the error flag false.
    lines.push_back({false, text, true});
    if (echo) std::fprintf(stderr, "W %s\n", text.c_str());
    if (forward != nullptr) forward->warning(text);
}

void HeadlessLog::error(const std::string& text) {
    lines.push_back({true, text});
    if (echo) std::fprintf(stderr, "E %s\n", text.c_str());
    if (forward != nullptr) forward->error(text);
}

// Compares the whole text, so "load" doesn't match "load failed". The "W " and "E " prefixes exist
// only in the echo and are not part of the stored text.
bool HeadlessLog::contains(const std::string& text) const {
    for (const Entry& e : lines) {
        if (e.text == text) return true;
    }
    return false;
}

std::vector<std::string> HeadlessLog::texts() const {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const Entry& e : lines) out.push_back(e.text);
    return out;
}

}  // namespace headless
