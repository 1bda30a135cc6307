#pragma once
// The program's log: information lines go to a file in the user's state
// folder ($XDG_STATE_HOME/yarrowfell/, else ~/.local/state/yarrowfell/),
// warnings and errors to that file and to stderr; verbose puts every line on
// stderr too. Helper programs write into the same file. It never stops the
// game: a file that can not be opened costs the information lines only.

#include <cstdio>
#include <string>

#include "engine/Log.h"

class LogFile : public engine::Log {
public:
    static constexpr const char* kFileName = "yarrowfell.log";

    // `path` empty: no file (information lines only on stderr when verbose).
    LogFile(std::string path, bool verbose);
    ~LogFile() override;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void line(const std::string& text) override;
    void warning(const std::string& text) override;
    void error(const std::string& text) override;

    // The log file in the user's state folder; "" when neither XDG_STATE_HOME
    // nor HOME names an absolute folder.
    static std::string defaultPath();
    const std::string& path() const { return file; }
    // The open file for a child's output, or -1 when there is none (the file
    // is opened on the first call if no line has opened it yet).
    int descriptor();

private:
    bool open();
    void write(const char* mark, const std::string& text);
    std::string file;
    bool verbose;
    FILE* out = nullptr;
    bool failed = false;  // tried once and could not: not tried again
};
