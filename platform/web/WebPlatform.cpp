// The page's events and frame loop. JavaScript listeners call the exported
// yf_web_* entry points below; they reach the one running platform.
#include "platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <cstring>

#include "engine/Log.h"
#include "platform/web/MemoryStorage.h"

namespace web {

// Carries the browser's events and frame callbacks to the game's hooks. JavaScript listeners call
// the exported functions at the end, which find the platform through `instance` and do nothing
// when there is none. Each browser frame asks the stepper how many fixed steps are due and runs
// them through runStep(), the one place that calls the step hook. The flags `background`, `manual`
// and `gameEnded` decide whether a frame steps at all. start() has to succeed before run() or the
// service accessors are of use, since it builds what they hand out.
WebPlatform* WebPlatform::instance = nullptr;

namespace {

// clang-format off
EM_JS(void, yf_platform_listen, (const char* selector), {
    var canvas = document.querySelector(UTF8ToString(selector));
    Module.yfCanvas = canvas;
    var kinds = { mouse: 0, touch: 1, pen: 2 };
    var send = function(action, e) {
        var r = canvas.getBoundingClientRect();
        // For a mouse the button is tested on the press alone: a move reports button -1 and would
        // otherwise count as not primary. A right-button press goes out with primary 0.
        var primary = e.pointerType === "mouse" ? (action !== 0 || e.button === 0) : e.isPrimary;
        _yf_web_pointer(action, e.pointerId, primary ? 1 : 0, e.clientX - r.left, e.clientY - r.top,
                        r.width, r.height);
    };
    canvas.addEventListener("pointerdown", function(e) {
        e.preventDefault();
        // Capture keeps moves and the lift coming to the canvas when the pointer slides off it.
        // The call throws for a pointer that is no longer active; the press is then sent without
        // capture.
        try { canvas.setPointerCapture(e.pointerId); } catch (x) {}
        // Called inside the press handler because browsers let sound start only from a user's
        // gesture.
        if (Module.yfAudioUnlock) Module.yfAudioUnlock();
        send(0, e);
    });
    canvas.addEventListener("pointermove", function(e) { e.preventDefault(); send(1, e); });
    canvas.addEventListener("pointerup", function(e) { e.preventDefault(); send(2, e); });
    canvas.addEventListener("pointercancel", function(e) { send(3, e); });
    // After a lift the capture goes too; then the finger is up and this is nothing.
    canvas.addEventListener("lostpointercapture", function(e) { send(3, e); });
    window.addEventListener("blur", function() { _yf_web_touch_cancel(); });
    var turned = function() { _yf_web_touch_cancel(); };
    if (window.screen && screen.orientation && screen.orientation.addEventListener)
        screen.orientation.addEventListener("change", turned);
    window.addEventListener("orientationchange", turned);
    canvas.addEventListener("contextmenu", function(e) { e.preventDefault(); });
    // The back gesture: one extra history entry; going back from it is the
    // game"s back button, and the entry is put back.
    try {
        // Two marked entries: going back from "game" lands on "base", whose popstate pushes "game"
        // again before telling the platform, so the next back gesture is caught too.
        history.replaceState({ yarrowfell: "base" }, "");
        history.pushState({ yarrowfell: "game" }, "");
        window.addEventListener("popstate", function(e) {
            if (e.state && e.state.yarrowfell === "base") {
                history.pushState({ yarrowfell: "game" }, "");
                _yf_web_back();
            }
        });
    } catch (x) {}
    document.addEventListener("visibilitychange", function() {
        _yf_web_visibility(document.visibilityState === "hidden" ? 1 : 0);
    });
    window.addEventListener("pagehide", function() { _yf_web_visibility(1); });
    window.addEventListener("pageshow", function(e) {
        // `persisted` is true only when the page comes back from the back/forward cache; an
        // ordinary first load sends nothing here.
        if (e.persisted && document.visibilityState !== "hidden") _yf_web_visibility(0);
    });
    // The drawing buffer holds the 200 x 300 canvas at the device's pixels
    // up to two pixels a design point, the most the pixel art has: past that
    // more pixels show nothing more and only cost the processor, so the game
    // is drawn at exactly two and the page's pixelated scaling (one
    // nearest-neighbour upscale) brings it to the device's pixels.
    var fit = function() {
        var r = canvas.getBoundingClientRect();
        var perPoint = Math.min(r.width / 200, r.height / 300);
        var dpr = window.devicePixelRatio || 1;
        // A 360 x 640 canvas at ratio 3 has min(1.8, 2.13) = 1.8 CSS pixels a point, so the ratio
        // drops to 2 / 1.8 = 1.11 and the buffer becomes 400 x 711: two pixels for each of the 200
        // points across.
        if (perPoint > 0) dpr = Math.min(dpr, 2 / perPoint);
        var w = Math.max(1, Math.round(r.width * dpr)), h = Math.max(1, Math.round(r.height * dpr));
        // Setting a canvas's width or height clears it even when the value is the same, so both
        // are left alone unless one changed.
        if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
        _yf_web_resize(w, h);
    };
    Module.yfFit = fit;
    window.addEventListener("resize", fit);
    if (window.visualViewport) window.visualViewport.addEventListener("resize", fit);
    canvas.addEventListener("webglcontextlost", function(e) { e.preventDefault(); });
    canvas.addEventListener("webglcontextrestored", function() { _yf_web_context_restored(); });
    fit();
});
// clang-format on

EM_BOOL onBrowserFrame(double time, void* user) {
    static_cast<WebPlatform*>(user)->browserFrame(time);
    // Returning false ends the callback loop for good. Background and manual mode only make
    // browserFrame() do nothing, so the loop is still there when they end.
    return static_cast<WebPlatform*>(user)->ended() ? EM_FALSE : EM_TRUE;
}

}  // namespace

WebPlatform::WebPlatform(WebPlatformConfig c) : config(std::move(c)) {
    instance = this;
}

WebPlatform::~WebPlatform() {
    // A newer platform may have taken `instance` over; only the one still registered clears it.
    if (instance == this) instance = nullptr;
    // The renderer owns GL objects, so it goes while their context still exists. Left to member
    // destruction, it would go after the context.
    drawing.reset();
    if (context > 0) emscripten_webgl_destroy_context(context);
}

bool WebPlatform::start() {
    // Lines from here on go to the console as lines, not as errors.
    engine::Services early;
    early.log = &log;
    engine::installServices(early);
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;  // an opaque canvas: the page behind never shows through
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;  // pixel art
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.majorVersion = 2;
    context = emscripten_webgl_create_context(config.canvas.c_str(), &attrs);
    if (context <= 0) {
        // The second try changes only the version, and the log line below reads it back, so it
        // names the context really made.
        attrs.majorVersion = 1;
        context = emscripten_webgl_create_context(config.canvas.c_str(), &attrs);
    }
    if (context <= 0) {
        engine::logError("This browser gives the page no WebGL: the game can not be drawn.");
        return false;
    }
    emscripten_webgl_make_context_current(context);
    engine::logLine("Drawing with WebGL %d.", attrs.majorVersion);

    drawing = std::make_unique<WebRenderer>(config.assetDir);
    if (!drawing->start()) return false;
    sound = std::make_unique<WebAudio>(config.assetDir);
    storage = std::make_unique<BrowserStorage>();
    StorageArea* kept = storage.get();
    if (config.keepNothing) {
        auto memory = std::make_unique<MemoryStorage>();
        // The copy has to be in place before the store is built, because the store reads its item
        // on construction. Only the save item is copied; with no save, the memory starts empty.
        if (auto save = storage->read(WebKeyValueStore::kItemName))
            memory->items[WebKeyValueStore::kItemName] = *save;
        engine::logLine(
            "A test run (the address asks for a screen, a seed or the CPU player): "
            "nothing is kept in this browser's save.");
        kept = memory.get();
        // Moving the owner leaves the object where it is, so `kept` stays valid. `storage` and
        // `scratch` are declared before the store and the host and are therefore destroyed after
        // them.
        scratch = std::move(memory);
    }
    saves = std::make_unique<WebKeyValueStore>(*kept);
    host = std::make_unique<WebHostServices>(*kept);
    device = std::make_unique<WebDevice>(config.language);
    // Last, because it calls fit() at once, which comes back through yf_web_resize; without a
    // renderer by then, that first size would be dropped.
    yf_platform_listen(config.canvas.c_str());
    return true;
}

engine::Services WebPlatform::services() {
    // The pointers are borrowed from this platform and last no longer than it does. Before start()
    // all but the log and the clock are null.
    engine::Services s;
    s.renderer = drawing.get();
    s.audio = sound.get();
    s.store = saves.get();
    s.log = &log;
    s.clock = &clock;
    s.device = device.get();
    s.host = host.get();
    return s;
}

void WebPlatform::run() {
    // The browser keeps `this` for every later frame, so the platform must outlive the loop.
    emscripten_request_animation_frame_loop(onBrowserFrame, this);
}

void WebPlatform::pointer(PointerAction action, int id, bool primary, double x, double y,
                          double cssW, double cssH) {
    if (!drawing || background) return;
    PointerGeometry g;
    g.cssWidth = cssW;
    g.cssHeight = cssH;
    g.outputWidth = drawing->outputWidth();
    g.outputHeight = drawing->outputHeight();
    g.viewport = drawing->currentViewport();
    if (auto e = finger.handle(action, id, primary, x, y, g); e && hooks.touch) hooks.touch(*e);
}

void WebPlatform::cancelTouch() {
    if (auto e = finger.cancel(); e && hooks.touch) hooks.touch(*e);
}

void WebPlatform::backPressed() {
    if (!background && hooks.back) hooks.back();
}

void WebPlatform::visibility(bool hidden) {
    // Hiding can be reported twice, by visibilitychange and by pagehide; the second report stops
    // here, so each hook runs once per change.
    if (hidden == background) return;
    background = hidden;
    if (hidden) {
        // Comes before the background hook, so the game sees the touch end first. It works
        // although `background` is already set, because cancelTouch(), unlike pointer(), does not
        // test it.
        cancelTouch();
        if (hooks.background) hooks.background();
    } else {
        stepper.reset(emscripten_get_now() / 1000.0);  // the time away is not game time
        if (hooks.foreground) hooks.foreground();
    }
}

void WebPlatform::resize(int width, int height) {
    if (!drawing) return;
    // A finger held while the canvas changes size (the phone turned) would
    // end at a point the player never aimed at.
    if (width != drawing->outputWidth() || height != drawing->outputHeight()) cancelTouch();
    drawing->setOutputSize(width, height);
}

void WebPlatform::contextRestored() {
    if (!drawing) return;
    emscripten_webgl_make_context_current(context);
    // A restored context comes back without its GL objects; it is made current first so that the
    // reload's calls reach it.
    drawing->reloadAll();
}

bool WebPlatform::runStep() {
    if (gameEnded || !hooks.step) return false;
    // Counted before the hook runs, so the step that ends the game is included in the status.
    ++stepsRun;
    if (!hooks.step()) gameEnded = true;
    return !gameEnded;
}

void WebPlatform::browserFrame(double nowMs) {
    // The stepper is not advanced on these returns, which is why leaving the background or manual
    // mode resets it: otherwise the gap would be owed as steps.
    if (background || manual || gameEnded) return;
    const int steps = stepper.advance(nowMs / 1000.0);
    for (int i = 0; i < steps && runStep(); ++i) {
    }
}

void WebPlatform::setManual(bool on) {
    manual = on;
    if (!on) stepper.reset(emscripten_get_now() / 1000.0);
}

int WebPlatform::stepFrames(int count) {
    int done = 0;
    while (done < count && runStep()) ++done;
    return done;
}

std::string WebPlatform::status() const {
    std::string s = "{\"steps\":" + std::to_string(stepsRun) +
                    ",\"background\":" + (background ? "true" : "false") +
                    ",\"ended\":" + (gameEnded ? "true" : "false") +
                    ",\"manual\":" + (manual ? "true" : "false") +
                    ",\"droppedSteps\":" + std::to_string(stepper.droppedSteps());
    if (sound) {
        s += ",\"musicPlaying\":" + std::string(sound->isMusicPlaying() ? "true" : "false") +
             ",\"musicFile\":\"" + sound->musicFile() + "\"";
    }
    if (saves) {
        // True only when nothing waits in memory and the last flush worked, so a failed write is
        // not reported as saved.
        s += ",\"saveFlushed\":" +
             std::string(!saves->hasUnflushedWrites() && saves->lastFlushSucceeded() ? "true"
                                                                                     : "false");
    }
    if (drawing) {
        s += ",\"output\":[" + std::to_string(drawing->outputWidth()) + "," +
             std::to_string(drawing->outputHeight()) + "]";
        s += ",\"drawScale\":" + std::to_string(drawing->currentViewport().scale);
    }
    // The hook's text lands inside the outer braces after a comma, so it has to be bare
    // "name":value members, not empty and without braces of its own.
    if (hooks.status) s += "," + hooks.status();
    return s + "}";
}

}  // namespace web

// The page's entry points into the platform (called from the listeners above
// and from the page's tests).
extern "C" {

EMSCRIPTEN_KEEPALIVE void yf_web_pointer(int action, int id, int primary, double x, double y,
                                         double cssW, double cssH) {
    // The listeners send 0 press, 1 move, 2 lift and 3 cancel; PointerAction's values must keep
    // that order for the cast to hold.
    if (action < 0 || action > 3) return;
    if (auto* p = web::WebPlatform::current()) {
        p->pointer(static_cast<web::PointerAction>(action), id, primary != 0, x, y, cssW, cssH);
    }
}

EMSCRIPTEN_KEEPALIVE void yf_web_touch_cancel() {
    if (auto* p = web::WebPlatform::current()) p->cancelTouch();
}

EMSCRIPTEN_KEEPALIVE void yf_web_back() {
    if (auto* p = web::WebPlatform::current()) p->backPressed();
}

EMSCRIPTEN_KEEPALIVE void yf_web_visibility(int hidden) {
    if (auto* p = web::WebPlatform::current()) p->visibility(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void yf_web_resize(int width, int height) {
    if (auto* p = web::WebPlatform::current()) p->resize(width, height);
}

EMSCRIPTEN_KEEPALIVE void yf_web_context_restored() {
    if (auto* p = web::WebPlatform::current()) p->contextRestored();
}

EMSCRIPTEN_KEEPALIVE void yf_web_manual(int on) {
    if (auto* p = web::WebPlatform::current()) p->setManual(on != 0);
}

EMSCRIPTEN_KEEPALIVE int yf_web_step(int frames) {
    auto* p = web::WebPlatform::current();
    return p != nullptr ? p->stepFrames(frames) : 0;
}

// A JSON object; the caller frees it.
EMSCRIPTEN_KEEPALIVE char* yf_web_status() {
    auto* p = web::WebPlatform::current();
    const std::string s = p != nullptr ? p->status() : "{}";
    // From malloc, so that the page can release it with free; the extra byte holds the closing
    // zero. When memory runs out the caller gets null.
    char* out = static_cast<char*>(std::malloc(s.size() + 1));
    if (out != nullptr) std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

}  // extern "C"
