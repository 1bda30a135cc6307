#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

InputScript InputScript::parse(const std::string& text) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        ScriptedTouch t;
        std::string phase, rest;
        if (!(fields >> t.frame >> phase >> t.x >> t.y) || (fields >> rest) || t.frame < 0 ||
            !std::isfinite(t.x) || !std::isfinite(t.y)) {
            script.error = "input line " + std::to_string(lineNo) +
                           ": expected \"FRAME began|moved|ended X Y\", got \"" + line + "\"";
            script.touches.clear();
            return script;
        }
        if (phase == "began") t.phase = ScriptedTouch::Phase::Began;
        else if (phase == "moved") t.phase = ScriptedTouch::Phase::Moved;
        else if (phase == "ended") t.phase = ScriptedTouch::Phase::Ended;
        else {
            script.error = "input line " + std::to_string(lineNo) + ": unknown phase \"" + phase +
                           "\" (began, moved or ended)";
            script.touches.clear();
            return script;
        }
        script.touches.push_back(t);
    }
    std::stable_sort(script.touches.begin(), script.touches.end(),
                     [](const ScriptedTouch& a, const ScriptedTouch& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::load(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        InputScript script;
        script.error = "can not read input file " + path;
        return script;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str());
}
