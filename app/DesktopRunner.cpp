#include "app/DesktopRunner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

#include "Data/Global.h"
#include "app/InputScript.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/TransitionScene.h"
#include "jni/AppDelegate.h"
#include "platform/desktop/DesktopHostServices.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SavePath.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// A run without a display and without a frame limit would go on unseen
// forever: it stops after this many frames (ten seconds).
constexpr int kUnseenFrameLimit = 600;

// The tag of the screen base's back button.
constexpr int kBackButtonTag = 3;

std::string executableFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

// --assets, else $YF_ASSET_DIR, else the build's assets/ beside app/, else
// ./assets.
std::string assetFolder(const AppOptions& options) {
    if (!options.assetsDir.empty()) return options.assetsDir;
    if (const char* env = std::getenv("YF_ASSET_DIR"); env != nullptr && *env != '\0') return env;
    std::error_code ec;
    const std::string exe = executableFolder();
    if (!exe.empty()) {
        const std::filesystem::path built = std::filesystem::path(exe) / ".." / "assets";
        if (std::filesystem::is_directory(built, ec)) return built.lexically_normal().string();
    }
    return "assets";
}

// The back key presses the screen's own back button, so it does exactly
// what a tap there does: nothing while the button is hidden or disabled, or
// while the screens are changing.
void pressBackButton(engine::Director* director) {
    engine::Scene* scene = director->getRunningScene();
    if (scene == nullptr || director->getNextScene() != nullptr ||
        dynamic_cast<engine::TransitionScene*>(scene) != nullptr) {
        return;
    }
    for (engine::Node* layer : scene->getChildren()) {
        auto* menu = dynamic_cast<engine::Menu*>(layer->getChildByTag(kBackButtonTag));
        if (menu == nullptr || !menu->isVisible() || !menu->isEnabled()) continue;
        for (engine::Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            if (item != nullptr && item->isVisible() && item->isEnabled()) {
                item->activate();
                return;
            }
        }
    }
}

void dispatchTouch(engine::Director* director, const sdl::PointerEvent& e) {
    switch (e.phase) {
        case sdl::PointerEvent::Phase::Began:
            director->touchBegan(e.point);
            break;
        case sdl::PointerEvent::Phase::Moved:
            director->touchMoved(e.point);
            break;
        case sdl::PointerEvent::Phase::Ended:
            director->touchEnded(e.point);
            break;
    }
}

void applyScripted(engine::Director* director, const InputScript& script, size_t& next,
                   int frame) {
    while (next < script.touches.size() && script.touches[next].frame <= frame) {
        const ScriptedTouch& t = script.touches[next++];
        const engine::Vec2 p{t.x, t.y};
        switch (t.phase) {
            case ScriptedTouch::Phase::Began:
                director->touchBegan(p);
                break;
            case ScriptedTouch::Phase::Moved:
                director->touchMoved(p);
                break;
            case ScriptedTouch::Phase::Ended:
                director->touchEnded(p);
                break;
        }
    }
}

}  // namespace

int runDesktop(const AppOptions& options) {
    InputScript script;
    if (!options.inputFile.empty()) {
        script = InputScript::load(options.inputFile);
        if (!script.error.empty()) {
            std::fprintf(stderr, "yarrowfell: %s\n", script.error.c_str());
            return 2;
        }
    }

    sdl::SdlPlatformConfig config;
    config.assetDir = assetFolder(options);
    config.language = options.lang;
    config.scale = options.scale;
    config.fullscreen = options.fullscreen;
    config.integerScale = options.integerScale;
    if (const char* off = std::getenv("YARROWFELL_OFFSCREEN"); off != nullptr && *off == '1') {
        config.offscreen = true;
    }
    auto platform = std::make_unique<sdl::SdlPlatform>(config);
    if (!platform->start()) {
        std::fprintf(stderr, "yarrowfell: the window could not be opened; try --headless.\n");
        return 1;
    }

    const std::string savePath =
        sdl::SavePath::resolve(sdl::SavePath::fromEnvironment(options.savePath));
    sdl::SavePath::ensureFolder(savePath);
    auto store = std::make_unique<engine::SqliteKeyValueStore>(savePath);
    auto host = std::make_unique<desktop::DesktopHostServices>(savePath);
    engine::Services services = platform->services();
    services.store = store.get();
    services.host = host.get();
    engine::installServices(services);
    engine::logLine("Save data: %s", savePath.c_str());

    std::optional<int> frameLimit = options.frames;
    if (!platform->usesDisplay() && !frameLimit) {
        engine::logLine("No display: running %d frames offscreen (use --frames N, or --headless).",
                        kUnseenFrameLimit);
        frameLimit = kUnseenFrameLimit;
    }
    if (!options.screenshotFile.empty()) platform->renderer().setCaptureFrames(true);

    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(platform->renderer().outputWidth(), platform->renderer().outputHeight());
    AppDelegate app;
    app.setSeed(options.seed);

    sdl::FramePacer pacer(1.0 / 60.0);
    sdl::SdlPlatformHooks hooks;
    hooks.touch = [director](const sdl::PointerEvent& e) { dispatchTouch(director, e); };
    hooks.back = [director] { pressBackButton(director); };
    hooks.background = [&app] { app.applicationDidEnterBackground(); };
    hooks.foreground = [&app, &pacer, &platform] {
        app.applicationWillEnterForeground();
        pacer.reset(platform->now());  // the time away is not game time
    };
    platform->setHooks(hooks);

    app.run();

    size_t nextTouch = 0;
    int frame = 0;
    pacer.reset(platform->now());
    while (!director->isEnded()) {
        if (frameLimit && frame >= *frameLimit) break;
        // In the background the game sleeps until the window comes back.
        if (!platform->pumpEvents(platform->inBackground(), 100)) break;
        if (platform->inBackground()) continue;
        platform->sleepFor(pacer.waitTime(platform->now()));
        const double dt = pacer.beginFrame(platform->now());
        applyScripted(director, script, nextTouch, frame);
        director->setFrameSize(platform->renderer().outputWidth(),
                               platform->renderer().outputHeight());
        director->mainLoop(static_cast<float>(dt));
        ++frame;
    }

    // Every way out saves: the window closed, the game ended, the frames ran out.
    Global::instance()->saveData.doSave();
    int status = 0;
    if (!options.screenshotFile.empty()) {
        if (platform->renderer().writeLastFrame(options.screenshotFile)) {
            engine::logLine("Last frame written to %s", options.screenshotFile.c_str());
        } else {
            status = 1;
        }
    }
    if (engine::Scene* scene = director->getRunningScene()) {
        (void)scene;
    }

    // The scenes and their textures go before the renderer, the store last.
    director->reset();
    engine::installServices({});
    host.reset();
    store.reset();
    platform.reset();
    return status;
}
