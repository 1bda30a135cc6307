#pragma once
// The desktop window and everything around it: SDL start-up, a resizable
// high-DPI window showing the canvas, the services on SDL, the event pump
// (the finger, Escape as back, fullscreen toggle, background and foreground,
// close) and a precise wait for the frame pacer. Calls the runner's hooks;
// never touches the director, the game or the save data itself.
//
// [x] window 200 x 300 x scale, resizable, high-DPI, fullscreen (F11, Alt+Enter)
// [x] size, place and fullscreen as the player left them; a minimum size
// [x] no display: SDL's offscreen (or dummy) video driver with the software renderer
// [x] mouse and touch screen as one finger      [x] Escape / Android back key
// [x] focus loss and minimise -> background     [x] window close -> quit
// [x] game keys and gamepads (hot-plugged) handed on as the game's controls
// [x] keys bound as the player's settings say
// [x] render device reset -> textures reloaded  [x] screenshot of the last frame

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Controls.h"
#include "engine/KeyBindings.h"
#include "engine/Services.h"
#include "platform/sdl/Gamepads.h"
#include "platform/sdl/PointerInput.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlLog.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/WindowPlacement.h"

namespace sdl {

struct SdlPlatformConfig {
    std::string assetDir;
    std::string language;     // "en"/"ja" to override the locale, else empty
    int scale = 2;            // window size in multiples of the canvas, when scaleGiven
    bool scaleGiven = false;  // else the remembered window, else the largest that fits
    std::optional<WindowPlacement> remembered;  // the window as the player left it
    bool fullscreen = false;
    bool integerScale = false;
    engine::KeyBindings keys;  // what each key does: the defaults, then keyRequests
    std::vector<engine::KeyBindings::Request> keyRequests;  // the player's [keys] lines
    bool offscreen = false;  // draw without a display even when there is one
    bool audio = true;       // false: no sound device is opened at all
    std::string title = "Yarrowfell";
};

// What the platform tells the runner. Any hook may be empty.
struct SdlPlatformHooks {
    std::function<void(const PointerEvent&)> touch;
    std::function<void()> back;        // Escape, the back button
    std::function<void()> background;  // focus lost or minimised
    std::function<void()> foreground;  // focus back and shown again
    std::function<void()> quit;        // the window is being closed
    // Game keys (arrows, WASD, Space, Enter, Shift, P, Tab) pressed and let
    // go, and gamepad buttons and sticks.
    std::function<void(engine::Key, bool down)> key;
    std::function<void(engine::PadButton, bool down)> padButton;
    std::function<void(engine::PadAxis, float value)> padAxis;
    std::function<void()> pointerMoved;  // the mouse moved over the window
};

class SdlPlatform {
public:
    explicit SdlPlatform(SdlPlatformConfig config);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Starts SDL, opens the window and makes the services. False after a log
    // line saying what failed; the object can then only be destroyed.
    bool start();
    // Hands every log line on to `sink` (not owned) instead of stderr.
    void forwardLog(engine::Log* sink) { log.forward = sink; }

    // The services on this platform, to install; `store` and `host` are the
    // caller's to fill.
    engine::Services services();
    SdlRenderer& renderer() { return *drawing; }
    SdlAudio& audio() { return *sound; }

    void setHooks(SdlPlatformHooks h);
    int gamepadCount() const { return pads.openCount(); }

    // Handles every waiting event. With `block`, waits up to `timeoutMs` for
    // the first one (used while the app is in the background). Answers false
    // once the window was closed.
    bool pumpEvents(bool block = false, int timeoutMs = 0);
    // One event, as pumpEvents handles it (tests hand in synthetic events).
    void handleEvent(const SDL_Event& event);

    void toggleFullscreen();
    bool isFullscreen() const;
    // The window to remember: its windowed size and place (the frame's top
    // left) and whether it is fullscreen now.
    WindowPlacement placement() const;
    bool inBackground() const { return background; }
    bool quitRequested() const { return quitting; }

    // Seconds on a monotonic clock, and a wait that ends close to the time
    // asked (sleeps, then spins the last millisecond).
    double now() const;
    void sleepFor(double seconds) const;

    // Writes the last frame as a PNG. Frames are kept only after
    // renderer().setCaptureFrames(true); false after a log line otherwise.
    bool screenshot(const std::string& path) const {
        return drawing && drawing->writeLastFrame(path);
    }

    // How the pointer maps to the canvas right now.
    PointerGeometry pointerGeometry() const;

    // The video driver SDL is asked for: "offscreen" when there is no display
    // (neither DISPLAY nor WAYLAND_DISPLAY) or when `forceOffscreen`, unless
    // the user set SDL_VIDEODRIVER; empty lets SDL choose.
    static std::string chooseVideoDriver(const char* display, const char* waylandDisplay,
                                         const char* userDriver, bool forceOffscreen);

    bool usesDisplay() const { return !noDisplay; }
    SDL_Window* window() const { return win; }

private:
    void setWindowIcon();
    void setFullscreen(bool on);
    void windowEvent(const SDL_WindowEvent& e);
    void keyEvent(const SDL_KeyboardEvent& e);
    void updateBackground();
    void requestQuit();
    int fittingScale(int wanted) const;
    // Where the window opens, from the config (see SdlPlatformConfig).
    WindowRect openingRect() const;
    // The window's frame on the screen now, as a new window's place is given.
    WindowRect frameRect() const;

    SdlPlatformConfig config;
    SdlPlatformHooks hooks;
    bool sdlStarted = false;
    bool noDisplay = false;
    SDL_Window* win = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;

    std::unique_ptr<SdlRenderer> drawing;
    std::unique_ptr<SdlAudio> sound;
    SdlLog log;
    SdlClock clock;
    std::unique_ptr<SdlDevice> device;
    PointerInput pointer;
    Gamepads pads;

    bool focused = true;
    bool minimized = false;
    bool background = false;
    bool quitting = false;
    // Fullscreen without a window manager: the window itself covers the
    // screen, and goes back to this place and size.
    bool coveringScreen = false;
    SDL_Rect windowedRect{};
    // The keys' actions, by SDL key code, from config.keys.
    std::unordered_map<SDL_Keycode, engine::KeyBindings::Action> keyActions;
    // The last windowed frame, kept while fullscreen.
    WindowRect windowed{};
};

}  // namespace sdl
