#pragma once
// Scripted touches for the runners: a text file with one touch per line,
// "FRAME began|moved|ended|cancelled X Y" in design points, applied at the
// start of its frame (cancelled: the finger was taken away, nothing launched). Keys and gamepads
// too: "FRAME key down|up NAME", "FRAME pad down|up BUTTON" and "FRAME pad axis leftx|lefty VALUE"
// (-1 to 1, y down). Blank lines and lines starting with '#' are ignored; a bad line is reported
// with its number and the whole script refused. A file is read up to FileArguments::kMaxInputBytes;
// a touch frame is at most kLongestRunFrames.

#include <string>
#include <vector>

struct ScriptedTouch {
    enum class Phase { Began, Moved, Ended, Cancelled };
    int frame = 0;
    Phase phase = Phase::Began;
    float x = 0;
    float y = 0;
};

struct ScriptedControl {
    enum class Kind { Key, Button, Axis };
    int frame = 0;
    Kind kind = Kind::Key;
    int code = 0;  // an engine::Key, PadButton or PadAxis
    bool down = false;
    float value = 0;  // the axis position
};

struct InputScript {
    std::vector<ScriptedTouch> touches;     // sorted by frame, file order within a frame
    std::vector<ScriptedControl> controls;  // likewise
    std::string error;                      // empty when the script was read

    static InputScript parse(const std::string& text);
    static InputScript load(const std::string& path);
};
