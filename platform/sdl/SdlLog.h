#pragma once
// Desktop log: information lines to stderr as they come, error-priority lines
// marked with "E ". Keeps nothing; tests use the headless log instead.
//
// [x] lines   [x] error-priority lines   [ ] log files (stderr is enough here)

#include <string>

#include "engine/Log.h"

namespace sdl {

class SdlLog : public engine::Log {
public:
    void line(const std::string& text) override;
    void error(const std::string& text) override;
};

}  // namespace sdl
