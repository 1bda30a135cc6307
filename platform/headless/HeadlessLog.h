#pragma once
// Headless log: keeps every line for tests and, when asked, echoes to stderr
// or hands each line on to another log (the program's log file).

#include <string>
#include <vector>

#include "engine/Log.h"

namespace headless {

class HeadlessLog : public engine::Log {
public:
    struct Entry {
        bool error = false;
        std::string text;
        bool warning = false;
    };

    explicit HeadlessLog(bool echo = false) : echo(echo) {}

    void line(const std::string& text) override;
    void error(const std::string& text) override;
    void warning(const std::string& text) override;

    const std::vector<Entry>& entries() const { return lines; }
    bool contains(const std::string& text) const;  // an exact line, either priority
    std::vector<std::string> texts() const;
    void clear() { lines.clear(); }

    bool echo;
    engine::Log* forward = nullptr;  // not owned; gets every line at its level

private:
    std::vector<Entry> lines;
};

}  // namespace headless
