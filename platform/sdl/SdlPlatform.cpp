#include "platform/sdl/SdlPlatform.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/CanvasFit.h"
#include "engine/DesignCanvas.h"
#include "engine/Log.h"
#include "engine/PlayerControls.h"
#include "platform/sdl/SdlControlMap.h"
#include "platform/sdl/WindowManagerProbe.h"

namespace sdl {

namespace {

// Drawing threads for Mesa's software GL: more only add wake-ups a frame.
constexpr unsigned kSoftGlThreads = 4;
constexpr int kCanvasW = engine::DesignCanvas::kWidthPoints;
constexpr int kCanvasH = engine::DesignCanvas::kHeightPoints;
}  // namespace

using engine::CanvasFit;

SdlPlatform::SdlPlatform(SdlPlatformConfig config) : config(std::move(config)) {}

SdlPlatform::~SdlPlatform() {
    // Textures and sound go before the renderer and SDL itself.
    drawing.reset();
    sound.reset();
    if (sdlRenderer != nullptr) SDL_DestroyRenderer(sdlRenderer);
    if (win != nullptr) SDL_DestroyWindow(win);
    pads.stop();
    if (sdlStarted) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

std::string SdlPlatform::chooseVideoDriver(const char* display, const char* waylandDisplay,
                                           const char* userDriver, bool forceOffscreen) {
    const auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
    if (forceOffscreen) return "offscreen";
    if (set(userDriver)) return "";  // the user's choice stands
    if (!set(display) && !set(waylandDisplay)) return "offscreen";
    return "";
}

int SdlPlatform::fittingScale(int wanted) const {
    int scale = std::max(1, wanted);
    if (noDisplay) return scale;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return scale;
    }
    const int asked = scale;
    while (scale > 1 && (kCanvasW * scale > usable.w || kCanvasH * scale > usable.h)) --scale;
    if (scale != asked) {
        engine::logLine("A %d x %d window does not fit the %d x %d screen: scale %d instead of %d.",
                        kCanvasW * asked, kCanvasH * asked, usable.w, usable.h, scale, asked);
    }
    return scale;
}

WindowRect SdlPlatform::openingRect() const {
    std::vector<WindowRect> screens;
    for (int i = 0; !noDisplay && i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) {
            screens.push_back({r.x, r.y, r.w, r.h});
        }
    }
    if (screens.empty() || config.scaleGiven) {
        const int scale = fittingScale(config.scale);
        const WindowRect on = screens.empty() ? WindowRect{0, 0, kCanvasW * scale, kCanvasH * scale}
                                              : screens.front();
        return {on.x + (on.w - kCanvasW * scale) / 2, on.y + (on.h - kCanvasH * scale) / 2,
                kCanvasW * scale, kCanvasH * scale};
    }
    if (config.remembered) return WindowPlacement::onScreens(config.remembered->rect, screens);
    return WindowPlacement::firstStart(screens.front(), kCanvasW, kCanvasH);
}

WindowRect SdlPlatform::frameRect() const {
    WindowRect r;
    SDL_GetWindowPosition(win, &r.x, &r.y);
    SDL_GetWindowSize(win, &r.w, &r.h);
    // A window manager puts a new window's frame where it was asked; SDL
    // answers where the window's own area is, inside the frame.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(win, &top, &left, nullptr, nullptr) == 0) {
        r.x -= left;
        r.y -= top;
    }
    return r;
}

WindowPlacement SdlPlatform::placement() const {
    WindowPlacement p;
    p.fullscreen = isFullscreen();
    p.rect = win != nullptr && !p.fullscreen ? frameRect() : windowed;
    return p;
}

namespace {

// An accelerated renderer draws when it can hold a texture, draw it and
// clear; some drivers make one that fails at the first of those.
bool acceleratedRendererWorks(SDL_Renderer* renderer) {
    SDL_Texture* probe =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    if (probe == nullptr) return false;
    const Uint32 texels[16] = {};
    bool ok = SDL_UpdateTexture(probe, nullptr, texels, 16) == 0 &&
              SDL_RenderClear(renderer) == 0 &&
              SDL_RenderCopy(renderer, probe, nullptr, nullptr) == 0;
    ok = ok && SDL_RenderFlush(renderer) == 0;
    SDL_DestroyTexture(probe);
    return ok;
}

}  // namespace

bool SdlPlatform::start() {
    const std::string driver =
        chooseVideoDriver(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                          std::getenv("SDL_VIDEODRIVER"), config.offscreen);
    // Touch screens send real finger events; the mouse must never be turned
    // into extra touches (PointerInput drops SDL's emulated events anyway).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A display that can not be opened (a stale DISPLAY) falls back to
    // drawing without one, so screenshots and headless checks still work.
    std::vector<std::string> candidates{driver};
    for (const char* fallback : {"offscreen", "dummy"}) {
        if (driver != fallback) candidates.emplace_back(fallback);
    }
    bool ok = false;
    for (size_t i = 0; i < candidates.size() && !ok; ++i) {
        if (i > 0) {
            engine::logLine(
                "The %s video driver did not start (%s): trying %s, without a "
                "display.",
                candidates[i - 1].empty() ? "default" : candidates[i - 1].c_str(), SDL_GetError(),
                candidates[i].c_str());
        }
        if (!candidates[i].empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, candidates[i].c_str());
        ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!ok) {
        engine::logError("SDL video did not start at all (%s): no frame can be drawn.",
                         SDL_GetError());
        return false;
    }
    sdlStarted = true;
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string used = current != nullptr ? current : "";
    noDisplay = used == "offscreen" || used == "dummy";
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
        engine::logError("SDL_ttf did not start (%s): no text is drawn.", TTF_GetError());
    }

    pads.start();
    // SDL knows its key names once its video has started.
    for (const std::string& problem :
         config.keys.rebind(config.keyRequests, SdlControlMap::keyName)) {
        engine::logWarning("%s", problem.c_str());
    }
    for (size_t i = 0; i < engine::KeyBindings::kActions; ++i) {
        const auto action = static_cast<engine::KeyBindings::Action>(i);
        for (const std::string& name : config.keys.keys(action)) {
            if (const SDL_Keycode code = SDL_GetKeyFromName(name.c_str()); code != SDLK_UNKNOWN) {
                keyActions[code] = action;
            }
        }
    }

    const WindowRect opening = openingRect();
    const bool fullscreen =
        (config.fullscreen || (config.remembered && config.remembered->fullscreen)) && !noDisplay;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    win = SDL_CreateWindow(config.title.c_str(), opening.x, opening.y, opening.w, opening.h, flags);
    if (win == nullptr) {
        engine::logError("Can not open the window (%s).", SDL_GetError());
        return false;
    }
    windowed = opening;
    setWindowIcon();
    // Asked at creation, fullscreen would wait for a window manager that is
    // not there: the window covers the screen itself, once the renderer has
    // made it again.
    const bool coverScreen = fullscreen && !WindowManagerProbe::managed(win);
    if (coverScreen) SDL_SetWindowFullscreen(win, 0);

    Uint32 renderFlags = SDL_RENDERER_ACCELERATED;
    if (noDisplay) {
        // Without a display there is nothing to accelerate: no GL driver is
        // loaded behind the window's pixels either.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderFlags = SDL_RENDERER_SOFTWARE;
    } else {
        // Mesa's GL without a GPU (llvmpipe) starts a drawing thread per core
        // and wakes every one of them each frame; a 400 x 600 frame keeps a
        // few busy, and waking the others is time our own thread pays. Unless
        // the player chose a number (LP_NUM_THREADS), it gets a few. No
        // other driver reads it.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        setenv("LP_NUM_THREADS", std::to_string(std::min(kSoftGlThreads, cores)).c_str(), 0);
        // Mesa's GL thread is asked for by the package's drirc.d entry, not
        // here: Mesa announces every option set through its environment on
        // stderr.
        // On a 60 Hz screen vsync gives tear-free frames at our rate; on any
        // other rate the frame pacer alone keeps 60 per second.
        SDL_DisplayMode mode{};
        if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(win), &mode) == 0 &&
            mode.refresh_rate >= 59 && mode.refresh_rate <= 61) {
            renderFlags |= SDL_RENDERER_PRESENTVSYNC;
        }
    }
    sdlRenderer = SDL_CreateRenderer(win, -1, renderFlags);
    if (sdlRenderer != nullptr && renderFlags != SDL_RENDERER_SOFTWARE &&
        !acceleratedRendererWorks(sdlRenderer)) {
        // Made but unable to draw (a broken GL driver): as if there were none.
        SDL_DestroyRenderer(sdlRenderer);
        sdlRenderer = nullptr;
    }
    if (sdlRenderer == nullptr && renderFlags != SDL_RENDERER_SOFTWARE) {
        engine::logLine("No working accelerated renderer (%s): drawing in software.",
                        SDL_GetError());
        sdlRenderer = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdlRenderer == nullptr) {
        engine::logError("Can not make a renderer for the window (%s).", SDL_GetError());
        return false;
    }
    // After the renderer: making an accelerated one may make the window
    // again, without the hints given before.
    SDL_SetWindowMinimumSize(win, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight);
    if (coverScreen) setFullscreen(true);
    // Making the renderer hides and shows the window; the game starts in the
    // foreground whatever those start-up events say.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    drawing = std::make_unique<SdlRenderer>(sdlRenderer, config.assetDir, config.integerScale);
    // Without a display nobody is listening either: a run for screenshots or
    // checks opens no sound card (and spares the log the sound system's
    // complaints) unless SDL_AUDIODRIVER names one.
    bool openAudio = config.audio;
    const char* audioDriver = std::getenv("SDL_AUDIODRIVER");
    if (openAudio && noDisplay && (audioDriver == nullptr || *audioDriver == '\0')) {
        engine::logLine(
            "No display: the game runs silently (SDL_AUDIODRIVER picks a sound "
            "driver anyway).");
        openAudio = false;
    }
    sound = std::make_unique<SdlAudio>(config.assetDir, openAudio);
    device = std::make_unique<SdlDevice>(config.language);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer, &info);
    engine::logLine("Window %d x %d at %d, %d on the %s video driver, %s renderer, output %d x %d.",
                    opening.w, opening.h, opening.x, opening.y, used.c_str(),
                    info.name != nullptr ? info.name : "?", drawing->outputWidth(),
                    drawing->outputHeight());
    return true;
}

engine::Services SdlPlatform::services() {
    engine::Services s;
    s.renderer = drawing.get();
    s.audio = sound.get();
    s.log = &log;
    s.clock = &clock;
    s.device = device.get();
    s.keys = &config.keys;
    return s;
}

void SdlPlatform::setWindowIcon() {
    const std::string path = config.assetDir + "/icon/yarrowfell_64.png";
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (icon == nullptr) {
        engine::logWarning("No window icon (%s): the window manager shows its own.",
                           IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(win, icon);
    SDL_FreeSurface(icon);
}

// --- events -----------------------------------------------------------------

void SdlPlatform::setHooks(SdlPlatformHooks h) {
    hooks = std::move(h);
    Gamepads::Hooks padHooks;
    padHooks.button = [this](engine::PadButton b, bool down) {
        if (hooks.padButton) hooks.padButton(b, down);
    };
    padHooks.axis = [this](engine::PadAxis a, float v) {
        if (hooks.padAxis) hooks.padAxis(a, v);
    };
    pads.setHooks(padHooks);
}

bool SdlPlatform::pumpEvents(bool block, int timeoutMs) {
    SDL_Event event;
    if (block && !quitting && SDL_WaitEventTimeout(&event, timeoutMs) != 0) handleEvent(event);
    while (!quitting && SDL_PollEvent(&event) != 0) handleEvent(event);
    return !quitting;
}

void SdlPlatform::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            requestQuit();
            return;
        case SDL_WINDOWEVENT:
            windowEvent(event.window);
            break;  // the finger hears of focus loss and the mouse leaving too
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            keyEvent(event.key);
            return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (drawing) drawing->reloadAll();
            return;
        case SDL_MOUSEMOTION:
            if (hooks.pointerMoved && event.motion.which != SDL_TOUCH_MOUSEID) hooks.pointerMoved();
            break;
        default:
            if (pads.handle(event)) return;
            break;
    }
    if (auto touch = pointer.handle(event, pointerGeometry())) {
        if (hooks.touch) hooks.touch(*touch);
    }
}

void SdlPlatform::windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimized = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimized = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            requestQuit();
            return;
        default:
            return;
    }
    updateBackground();
}

void SdlPlatform::updateBackground() {
    const bool away = !focused || minimized;
    if (away == background) return;  // focus loss and minimise together go away once
    background = away;
    if (away) {
        // A drag in progress must not stay pressed while the game sleeps.
        if (auto end = pointer.cancel()) {
            if (hooks.touch) hooks.touch(*end);
        }
        if (hooks.background) hooks.background();
    } else if (hooks.foreground) {
        hooks.foreground();
    }
}

void SdlPlatform::keyEvent(const SDL_KeyboardEvent& e) {
    using Action = engine::KeyBindings::Action;
    const bool down = e.type == SDL_KEYDOWN;
    const SDL_Keycode key = e.keysym.sym;
    std::optional<Action> action;
    if (key == SDLK_AC_BACK) {
        action = Action::Back;
    } else if (auto bound = keyActions.find(key); bound != keyActions.end()) {
        action = bound->second;
    }
    // The game key handed on: the key's own where it does what it does by
    // default (D stays D), else the first of its action's.
    std::optional<engine::Key> gameKey;
    if (action) {
        gameKey = SdlControlMap::key(key);
        if (!gameKey || engine::KeyBindings::actionOf(*gameKey) != action) {
            gameKey = engine::KeyBindings::gameKey(*action);
        }
    }
    if (e.repeat != 0) {
        // A held key acts once, but for stepping through buttons and lists,
        // where holding a direction (or Tab) goes on stepping.
        if (down && gameKey && hooks.key && engine::PlayerControls::stepsWhenRepeated(*gameKey))
            hooks.key(*gameKey, true);
        return;
    }
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (action == Action::Back) {
        if (down && hooks.back) hooks.back();
    } else if (action == Action::Fullscreen || (enter && (e.keysym.mod & KMOD_ALT) != 0)) {
        if (down) toggleFullscreen();
    } else if (gameKey && hooks.key) {
        hooks.key(*gameKey, down);
    }
}

void SdlPlatform::requestQuit() {
    if (quitting) return;  // the close event and SDL_QUIT both come
    quitting = true;
    if (hooks.quit) hooks.quit();
}

void SdlPlatform::toggleFullscreen() {
    if (win == nullptr) return;
    const bool on = !isFullscreen();
    if (on) windowed = frameRect();
    setFullscreen(on);
}

void SdlPlatform::setFullscreen(bool on) {
    if (on && !noDisplay && !WindowManagerProbe::managed(win)) {
        // Nobody would carry out a fullscreen request: cover the screen
        // with the window ourselves, which a bare X server does at once.
        const int display = SDL_GetWindowDisplayIndex(win);
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) {
            engine::logError("Can not switch fullscreen on (%s).", SDL_GetError());
            return;
        }
        SDL_GetWindowPosition(win, &windowedRect.x, &windowedRect.y);
        SDL_GetWindowSize(win, &windowedRect.w, &windowedRect.h);
        SDL_SetWindowBordered(win, SDL_FALSE);
        SDL_SetWindowPosition(win, bounds.x, bounds.y);
        SDL_SetWindowSize(win, bounds.w, bounds.h);
        coveringScreen = true;
        engine::logLine("Fullscreen on (no window manager: the window covers the %d x %d screen).",
                        bounds.w, bounds.h);
        return;
    }
    if (!on && coveringScreen) {
        coveringScreen = false;
        SDL_SetWindowSize(win, windowedRect.w, windowedRect.h);
        SDL_SetWindowPosition(win, windowedRect.x, windowedRect.y);
        SDL_SetWindowBordered(win, SDL_TRUE);
        engine::logLine("Fullscreen off.");
        return;
    }
    if (SDL_SetWindowFullscreen(win, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::logError("Can not switch fullscreen %s (%s).", on ? "on" : "off", SDL_GetError());
        return;
    }
    engine::logLine("Fullscreen %s.", on ? "on" : "off");
}

bool SdlPlatform::isFullscreen() const {
    return win != nullptr &&
           (coveringScreen || (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

PointerGeometry SdlPlatform::pointerGeometry() const {
    PointerGeometry g;
    if (win != nullptr) SDL_GetWindowSize(win, &g.windowWidth, &g.windowHeight);
    if (drawing) {
        g.outputWidth = drawing->outputWidth();
        g.outputHeight = drawing->outputHeight();
        g.viewport = drawing->currentViewport();
    }
    return g;
}

// --- time -------------------------------------------------------------------

double SdlPlatform::now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::sleepFor(double seconds) const {
    if (seconds <= 0.0) return;
    const double until = now() + seconds;
    // SDL_Delay may oversleep by a millisecond or two: sleep short, then spin.
    const double coarse = seconds - 0.002;
    if (coarse > 0.0) SDL_Delay(static_cast<Uint32>(coarse * 1000.0));
    while (now() < until) SDL_Delay(0);
}

}  // namespace sdl
