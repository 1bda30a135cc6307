#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/AppOptions.h"
#include "app/FileArguments.h"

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
        if (t.frame > kMaxFrames) {
            script.error = "input line " + std::to_string(lineNo) + ": frame " +
                           std::to_string(t.frame) + " is past the longest run (" +
                           std::to_string(kMaxFrames) + " frames, four hours)";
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
    std::string text;
    std::string error;
    if (!FileArguments::readInput(path, &text, &error)) {
        InputScript script;
        script.error = "input file: " + error;
        return script;
    }
    return parse(text);
}
