#pragma once
// Headless log: keeps every line for tests and, when asked, echoes to stderr.

#include <string>
#include <vector>

#include "engine/Log.h"

namespace headless {

class HeadlessLog : public engine::Log {
public:
    struct Entry {
        bool error = false;
        std::string text;
    };

    explicit HeadlessLog(bool echo = false) : echo(echo) {}

    void line(const std::string& text) override;
    void error(const std::string& text) override;

    const std::vector<Entry>& entries() const { return lines; }
    bool contains(const std::string& text) const;  // an exact line, either priority
    std::vector<std::string> texts() const;
    void clear() { lines.clear(); }

    bool echo;

private:
    std::vector<Entry> lines;
};

}  // namespace headless
