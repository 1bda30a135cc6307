/*
 * Reads script text into touches and key or pad events, each list sorted by frame. load fetches
 * the file and hands its text to parse, which takes it line by line: a line is first tried as a
 * key or pad line through parseControl, and anything else must be a touch. The first bad line ends
 * the reading with both lists emptied and error set, so callers test error before they play
 * anything. Replay::parse sends whole recordings through the same parser, which passes over their
 * '#' lines.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/AppOptions.h"
#include "app/FileArguments.h"
#include "engine/ControlNames.h"

namespace {

// A "key ..." or "pad ..." line after its frame; an error text when bad.
std::string parseControl(const std::string& device, std::istringstream& fields,
                         ScriptedControl& c) {
    std::string action, name, rest;
    // parse has already taken the frame and the device word from this stream, so the next word is
    // the action.
    if (!(fields >> action >> name)) {
        return "expected \"FRAME key down|up NAME\", \"FRAME pad down|up BUTTON\" or "
               "\"FRAME pad axis AXIS VALUE\"";
    }
    if (device == "pad" && action == "axis") {
        const auto axis = engine::ControlNames::axis(name);
        if (!axis)
            return "unknown axis \"" + name + "\" (" + engine::ControlNames::axisList() + ")";
        // Reading one more word must fail, so "0.5 1" is refused for its extra "1". Both ends, -1
        // and 1, are accepted.
        if (!(fields >> c.value) || (fields >> rest) || !std::isfinite(c.value) ||
            c.value < -1.0f || c.value > 1.0f) {
            return "an axis value is a number from -1 to 1";
        }
        c.kind = ScriptedControl::Kind::Axis;
        c.code = static_cast<int>(*axis);
        return "";
    }
    if (action != "down" && action != "up") return "expected down or up, got \"" + action + "\"";
    if (fields >> rest) return "unexpected \"" + rest + "\" after the name";
    c.down = action == "down";
    // parse lets only "key" and "pad" through, so the else branch is a pad button.
    if (device == "key") {
        const auto key = engine::ControlNames::key(name);
        if (!key) return "unknown key \"" + name + "\" (" + engine::ControlNames::keyList() + ")";
        c.kind = ScriptedControl::Kind::Key;
        c.code = static_cast<int>(*key);
    } else {
        const auto button = engine::ControlNames::button(name);
        if (!button) {
            return "unknown button \"" + name + "\" (" + engine::ControlNames::buttonList() + ")";
        }
        c.kind = ScriptedControl::Kind::Button;
        c.code = static_cast<int>(*button);
    }
    return "";
}

}  // namespace

InputScript InputScript::parse(const std::string& text) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // '\r' counts as blank here, so an empty line of a file with CRLF endings is skipped and
        // not reported as a bad touch.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        {
            // This attempt has a stream of its own because it uses up words. "12 began 100 200"
            // gives frame 12 and device "began", matches neither device, and is read again from
            // its start as a touch below.
            std::istringstream control(line);
            ScriptedControl c;
            std::string device;
            if (control >> c.frame >> device && (device == "key" || device == "pad")) {
                // The frame is judged before the rest of the line, so parseControl only sees
                // frames from 0 to kLongestRunFrames, that last one included.
                const std::string problem =
                    c.frame < 0 ? std::string("the frame must not be negative")
                    : c.frame > kLongestRunFrames
                        ? "frame " + std::to_string(c.frame) + " is past the longest run (" +
                              std::to_string(kLongestRunFrames) + " frames)"
                        : parseControl(device, control, c);
                if (!problem.empty()) {
                    script.error = "input line " + std::to_string(lineNo) + ": " + problem +
                                   ", got \"" + line + "\"";
                    // Lines read before the bad one are dropped too: a refused script must not
                    // play its first half.
                    script.touches.clear();
                    script.controls.clear();
                    return script;
                }
                script.controls.push_back(c);
                continue;
            }
        }
        std::istringstream fields(line);
        ScriptedTouch t;
        std::string phase, rest;
        // Missing, extra and non-numeric fields all end here. So does a frame too large for an
        // int, since the extraction itself fails; the check below sees only frames that fit.
        if (!(fields >> t.frame >> phase >> t.x >> t.y) || (fields >> rest) || t.frame < 0 ||
            !std::isfinite(t.x) || !std::isfinite(t.y)) {
            script.error = "input line " + std::to_string(lineNo) +
                           ": expected \"FRAME began|moved|ended|cancelled X Y\", got \"" + line +
                           "\"";
            script.touches.clear();
            script.controls.clear();
            return script;
        }
        if (t.frame > kLongestRunFrames) {
            script.error = "input line " + std::to_string(lineNo) + ": frame " +
                           std::to_string(t.frame) + " is past the longest run (" +
                           std::to_string(kLongestRunFrames) + " frames, four hours)";
            script.touches.clear();
            script.controls.clear();
            return script;
        }
        // The phase word is looked at last, so "12 tapped 1 2" is told about its phase, while "12
        // tapped" gets the message about the line's form.
        if (phase == "began")
            t.phase = ScriptedTouch::Phase::Began;
        else if (phase == "moved")
            t.phase = ScriptedTouch::Phase::Moved;
        else if (phase == "ended")
            t.phase = ScriptedTouch::Phase::Ended;
        else if (phase == "cancelled")
            t.phase = ScriptedTouch::Phase::Cancelled;
        else {
            script.error = "input line " + std::to_string(lineNo) + ": unknown phase \"" + phase +
                           "\" (began, moved, ended or cancelled)";
            script.touches.clear();
            script.controls.clear();
            return script;
        }
        script.touches.push_back(t);
    }
    // The sort must be stable: a tap may begin and end in one frame, and its "began" has to stay
    // ahead of its "ended". Frames 5, 3, 5 become 3, 5, 5 with the two fives in file order.
    // Touches and controls are sorted apart, so the order between a touch and a key of the same
    // frame is not kept.
    std::stable_sort(
        script.touches.begin(), script.touches.end(),
        [](const ScriptedTouch& a, const ScriptedTouch& b) { return a.frame < b.frame; });
    std::stable_sort(
        script.controls.begin(), script.controls.end(),
        [](const ScriptedControl& a, const ScriptedControl& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::load(const std::string& path) {
    std::string text;
    std::string error;
    // A file that can't be read is reported in the same field as a bad line, so callers have one
    // thing to check.
    if (!FileArguments::readInput(path, &text, &error)) {
        InputScript script;
        script.error = "input file: " + error;
        return script;
    }
    return parse(text);
}
