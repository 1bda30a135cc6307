#pragma once
// The page's log: information lines to the browser console's log, warnings
// to its warnings, error lines to its error stream. Keeps nothing; the
// headless log is for tests.
//
// [x] lines   [x] warnings   [x] error-priority lines   [ ] a log kept across page loads

#include <string>

#include "engine/Log.h"

namespace web {

class WebLog : public engine::Log {
public:
    void line(const std::string& text) override;
    void error(const std::string& text) override;
    void warning(const std::string& text) override;
};

}  // namespace web
