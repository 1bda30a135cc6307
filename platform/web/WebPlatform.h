#pragma once
// The web page around the game: the WebGL context on the page's canvas, the
// services on the browser (drawing, Web Audio, localStorage save and
// leaderboards, share and web pages), the browser's events (pointer as the
// finger, the back gesture as back, hidden and shown, resize, a lost
// context; keys and gamepads are BrowserControls') and the frame loop on the browser's frame
// callback with fixed 1/60 s steps. Calls the runner's hooks; never touches the director, the game
// or the save data itself.
//
// [x] canvas filling the page, drawing buffer at the device pixel ratio   [x] WebGL 2, else 1
// [x] pointer events (touch, mouse, pen) as one finger   [x] back gesture -> back
// [x] hidden / page hide -> background, shown -> foreground   [x] fixed steps, clamped catch-up
// [x] a lost context restored -> textures reloaded   [x] manual stepping for tests and benchmarks
// [ ] several canvases on one page (the page has one)

#include <functional>
#include <memory>
#include <string>

#include "engine/Services.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/FixedStepper.h"
#include "platform/web/PointerInput.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebClock.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebHostServices.h"
#include "platform/web/WebKeyValueStore.h"
#include "platform/web/WebLog.h"
#include "platform/web/WebRenderer.h"

namespace web {

struct WebPlatformConfig {
    std::string assetDir = "/assets";
    std::string language;  // "en"/"ja" to override the browser's, else empty
    std::string canvas = "#canvas";
    // A test run (a screen, seed or CPU player from the address): it starts
    // from a copy of the player's save and keeps everything in memory only.
    bool keepNothing = false;
};

// What the platform tells the runner. Any hook may be empty but `step`.
struct WebPlatformHooks {
    std::function<void(const PointerEvent&)> touch;
    std::function<void()> back;
    std::function<void()> background;     // the page was hidden or is going away
    std::function<void()> foreground;     // shown again
    std::function<bool()> step;           // one 1/60 s game step; false: the game ended
    std::function<std::string()> status;  // a JSON object for the page's tests
};

class WebPlatform {
public:
    explicit WebPlatform(WebPlatformConfig config);
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Makes the WebGL context, the services and the event listeners. False
    // after a log line when the browser has no WebGL.
    bool start();

    // Every service, the store and the host included.
    engine::Services services();
    WebRenderer& renderer() { return *drawing; }
    WebAudio& audio() { return *sound; }
    WebKeyValueStore& store() { return *saves; }
    WebHostServices& hostServices() { return *host; }

    void setHooks(WebPlatformHooks h) { hooks = std::move(h); }

    // Starts the frame loop on the browser's frame callback and returns; the
    // page keeps running it.
    void run();

    // What the page's events do (the exported entry points call these).
    void pointer(PointerAction action, int id, bool primary, double x, double y, double cssW,
                 double cssH);
    void backPressed();
    // The page lost the finger without a lift (the window lost focus, the
    // screen turned): the touch is cancelled, nothing is launched.
    void cancelTouch();
    void visibility(bool hidden);
    void resize(int width, int height);
    void contextRestored();
    // One browser frame at `nowMs`: the steps it owes.
    void browserFrame(double nowMs);
    // Test mode: the frame callback stops stepping and stepFrames steps.
    void setManual(bool on);
    int stepFrames(int count);
    std::string status() const;

    bool inBackground() const { return background; }
    bool ended() const { return gameEnded; }

    static WebPlatform* current() { return instance; }

private:
    bool runStep();

    WebPlatformConfig config;
    WebPlatformHooks hooks;
    int context = 0;
    std::unique_ptr<WebRenderer> drawing;
    std::unique_ptr<WebAudio> sound;
    std::unique_ptr<BrowserStorage> storage;
    std::unique_ptr<StorageArea> scratch;  // a test run's storage, in memory
    std::unique_ptr<WebKeyValueStore> saves;
    std::unique_ptr<WebHostServices> host;
    WebLog log;
    WebClock clock;
    std::unique_ptr<WebDevice> device;
    PointerInput finger;
    FixedStepper stepper;
    bool background = false;
    bool manual = false;
    bool gameEnded = false;
    long stepsRun = 0;

    static WebPlatform* instance;
};

}  // namespace web
