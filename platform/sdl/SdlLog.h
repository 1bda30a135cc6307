#pragma once
// Desktop log: information lines to stderr as they come, warnings marked "W ",
// error-priority lines "E ", or every line handed on to another log (the
// program's log file). Keeps nothing; tests use the headless log instead.
//
// [x] lines   [x] warnings   [x] error-priority lines   [x] handed on to a log file

#include <string>

#include "engine/Log.h"

namespace sdl {

class SdlLog : public engine::Log {
public:
    void line(const std::string& text) override;
    void error(const std::string& text) override;
    void warning(const std::string& text) override;

    engine::Log* forward = nullptr;  // not owned; when set, gets every line instead of stderr
};

}  // namespace sdl
