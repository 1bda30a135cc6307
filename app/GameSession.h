#pragma once
// What both runners do the same way: start the game as the options say (the
// application delegate, or the screen named by --scene), feed scripted,
// autoplayed and the runner's own touches to the director at the start of
// their frames (keys and gamepad buttons as the fingers they stand for), write
// a --record recording of them, and report at the end
// (--dump-tree, the final state hash, the running screen's name). Knows
// nothing of windows or backends.

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/InputScript.h"
#include "engine/Controls.h"
#include "engine/Types.h"
#include "jni/AppDelegate.h"

class Autoplay;

namespace engine {
class PlayerControls;
}

class GameSession {
public:
    explicit GameSession(const AppOptions& options);
    ~GameSession();

    // Touches to play instead of reading --input (a replay hands its own).
    void useScript(InputScript touches);

    // Reads the input script and starts the game; false with error() set
    // when the options can not be honoured (an unknown screen, a bad script,
    // a recording that can't be written).
    bool start();
    const std::string& error() const { return errorText; }

    // Applies the scripted touches of `frame` (counted from 0) to the
    // director, then lets the autoplayer act. Call once at the start of
    // every frame.
    void applyTouches(int frame);
    // A touch of the runner's own (the window's mouse), arriving between
    // frames: recorded with the frame it comes before (the next one to run,
    // where a replay applies it) and handed to the director.
    void touch(ScriptedTouch::Phase phase, const engine::Vec2& point);
    // Keys and gamepad input of the runner's own (the window's), between
    // frames; what they press or pull reaches the director as touches.
    void key(engine::Key key, bool down);
    void button(engine::PadButton button, bool down);
    void axis(engine::PadAxis axis, float value);
    // The window's or the page's back key (Escape, the back gesture): the
    // running battle's pause button, else the screen's back button (or the
    // "no" of a question), is tapped through the director like a finger's
    // tap, so a recording keeps it. False when none could be tapped (none
    // on the screen, a finger or a pull held).
    bool back();
    // The window or the page lost the player (another window, a hidden
    // page): a running battle is paused by its pause button, as a tap.
    bool pauseBattle();
    // The window lost focus: held keys and sticks are let go.
    void releaseControls();
    // The mouse moved: the keyboard focus frame hides.
    void pointerUsed();
    // Null before start().
    engine::PlayerControls* controls() const { return playerControls.get(); }
    // Hears every touch that reached the game, as a recording keeps it: the
    // runner's, the scripted and autoplayed ones and those keys and pads
    // made, each with the frame a replay applies it in.
    using TouchObserver =
        std::function<void(int frame, ScriptedTouch::Phase phase, const engine::Vec2& point)>;
    void setTouchObserver(TouchObserver observer) { touchObserver = std::move(observer); }
    // Keeps a recording of the run in memory as well (call before start()),
    // so that the host can hand the run so far to the shared boards.
    void keepRecording() { memoryRecording = true; }
    // Starts in the asked-for screen only when the player's save has it open
    // as the title shows it (call before start()); a locked one is refused
    // (see refusedScreen()) and the start left to the save. For the page,
    // whose address anyone can edit.
    void onlyOpenScreens() { openScreensOnly = true; }
    // Why the asked-for screen was not opened; empty when it was or none was asked for.
    const std::string& refusedScreen() const { return screenRefusal; }
    // The run so far as a finished recording: everything up to the frame
    // that just ran, closed with its frame count and the state hash it has
    // reached; the run goes on. Empty unless keepRecording() was called.
    std::string recordingSoFar() const;
    // Whether a recording is being written (its frames must then be 1/60 s).
    bool isRecording() const;
    // Finishes the recording, computes the final state hash and writes
    // --dump-tree if asked; false with error() set when something can't be
    // written.
    bool finish();

    // The hash of the final battle and save state; set by finish().
    const std::string& stateHash() const { return finalHash; }
    // The seed the game was started with (chosen here when --record needs
    // one and --seed gave none).
    int64_t seed() const { return usedSeed; }
    const Autoplay* autoplay() const { return autoplayer.get(); }

    AppDelegate& delegate() { return appDelegate; }
    // "scene: <class name of the running screen>"
    static std::string runningSceneLine();
    // The asset folder: --assets, else $YF_ASSET_DIR, else the build's
    // assets/ beside the program's folder, else the installed data folder
    // under the program's prefix, else ./assets.
    static std::string resolveAssetDir(const std::string& flag);

private:
    const AppOptions& options;
    AppDelegate appDelegate;
    InputScript script;
    bool scriptGiven = false;
    size_t nextTouch = 0;
    size_t nextControl = 0;
    bool inFrameStart = false;  // applyTouches is running
    std::unique_ptr<engine::PlayerControls> playerControls;
    TouchObserver touchObserver;
    void dispatch(int frame, ScriptedTouch::Phase phase, const engine::Vec2& point);

    int currentFrame = 0;
    int framesRun = 0;
    int64_t usedSeed = 0;
    std::ofstream recording;
    bool memoryRecording = false;
    std::string recorded;  // the memory copy, without its end lines
    std::unique_ptr<Autoplay> autoplayer;
    std::string finalHash;
    bool openScreensOnly = false;
    std::string screenRefusal;
    std::string errorText;
};
