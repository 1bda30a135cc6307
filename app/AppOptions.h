#pragma once
// The command line of the yarrowfell program, parsed once in main and handed
// to the headless or the desktop runner.

#include <cstdint>
#include <optional>
#include <string>

// The longest run, in frames of 1/60 s (four hours): --frames, the frame of a
// scripted touch and a recording's length stay within it.
constexpr int kLongestRunFrames = 60 * 60 * 60 * 4;

struct AppOptions {
    bool headless = false;        // --headless: no window, no sound card
    bool window = false;          // --window: force the desktop window
    std::optional<int> frames;    // --frames N: stop after N frames
    std::string savePath;         // --save FILE (else YARROWFELL_SAVE, else the user data folder)
    std::string lang;             // --lang en|ja (else the locale)
    std::optional<int64_t> seed;  // --seed S (else the wall clock)
    std::string scene;            // --scene NAME: start in a named screen
    std::string inputFile;        // --input FILE: touches "FRAME began|moved|ended X Y"
    std::string dumpTreeFile;     // --dump-tree FILE: node tree as JSON after the last frame
    std::string assetsDir;        // --assets DIR
    std::optional<int> scale;     // --scale K: window size in multiples of the canvas
    bool fullscreen = false;      // --fullscreen
    bool integerScale = false;    // --integer-scale
    std::string screenshotFile;   // --screenshot FILE: last frame as PNG
    std::string recordFile;       // --record FILE: seed, language, start save and touches
    std::string replayFile;       // --replay FILE: play a recording back headless
    std::string boardsUrl;        // --boards URL: the shared boards' server ("none": local only)
    std::string boardsName;       // --boards-name NAME: the name shown on the shared boards
    bool autoplay = false;        // --autoplay: the CPU plays the player's side
    bool verbose = false;         // --verbose: information lines on stderr as well as in the log
    bool checkMaths = false;      // --check-maths: compare this build's maths with every other
    std::string exportSaveFile;   // --export-save FILE: write the save to a file, run no game
    std::string importSaveFile;   // --import-save FILE: replace the save by a file's, run no game
};
