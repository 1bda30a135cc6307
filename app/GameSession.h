#pragma once
// What both runners do the same way: start the game as the options say (the
// application delegate, or the screen named by --scene), feed scripted
// touches at the start of their frames, and report at the end (--dump-tree,
// the running screen's name). Knows nothing of windows or backends.

#include <string>

#include "app/AppOptions.h"
#include "app/InputScript.h"
#include "jni/AppDelegate.h"

class GameSession {
public:
    explicit GameSession(const AppOptions& options);

    // Reads the input script and starts the game; false with error() set
    // when the options can not be honoured (an unknown screen, a bad script).
    bool start();
    const std::string& error() const { return errorText; }

    // Applies the scripted touches of `frame` (counted from 0) to the director.
    void applyTouches(int frame);
    // Writes --dump-tree if asked; false with error() set when it can't.
    bool finish();

    AppDelegate& delegate() { return appDelegate; }
    // "scene: <class name of the running screen>"
    static std::string runningSceneLine();
    // The asset folder: --assets, else $YF_ASSET_DIR, else the build's
    // assets/ beside the program's folder, else ./assets.
    static std::string resolveAssetDir(const std::string& flag);

private:
    const AppOptions& options;
    AppDelegate appDelegate;
    InputScript script;
    size_t nextTouch = 0;
    std::string errorText;
};
