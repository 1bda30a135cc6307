// One frame of the battle screen drawn by the SDL backend's software renderer
// into an offscreen window (no display, no sound device), at the default
// window scale of 2: the game's update plus real pixels. Also the start-up of
// the game to its first drawn frame on that backend.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "Data/Global.h"
#include "bench/BenchScenes.h"
#include "engine/Director.h"
#include "engine/Services.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "jni/AppDelegate.h"
#include "platform/sdl/SdlPlatform.h"
#include "util/MyUtil.h"

namespace {

sdl::SdlPlatformConfig offscreenConfig() {
    sdl::SdlPlatformConfig config;
    config.assetDir = bench::assetDir();
    config.language = "en";
    config.offscreen = true;
    config.audio = false;
    return config;
}

// Starts the platform and installs its services with an in-memory store.
bool startPlatform(sdl::SdlPlatform& platform, engine::SqliteKeyValueStore& store) {
    if (!platform.start()) return false;
    engine::Services services = platform.services();
    services.store = &store;
    engine::installServices(services);
    engine::Director::getInstance()->setFrameSize(platform.renderer().outputWidth(),
                                                  platform.renderer().outputHeight());
    return true;
}

void BM_SdlSoftwareBattleFrame(benchmark::State& state) {
    sdl::SdlPlatform platform(offscreenConfig());
    engine::SqliteKeyValueStore store(":memory:");
    if (!startPlatform(platform, store)) {
        state.SkipWithError("the SDL platform could not start offscreen");
        return;
    }
    Global::resetInstanceForTests();
    MyUtil::initRand(2026);
    Global::instance()->saveData.doLoad();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(SceneRegistry::make(bench::battleSceneName()));
    int frame = 0;
    for (; frame < 600; ++frame) {
        bench::fingerAt(frame, director);
        director->mainLoop(1.0f / 60.0f);
    }
    for (auto _ : state) {
        bench::fingerAt(frame++, director);
        director->mainLoop(1.0f / 60.0f);
    }
    state.counters["output_w"] = platform.renderer().outputWidth();
    state.counters["output_h"] = platform.renderer().outputHeight();
    director->reset();
    engine::installServices({});
    Global::resetInstanceForTests();
}
BENCHMARK(BM_SdlSoftwareBattleFrame)->Unit(benchmark::kMicrosecond);

void BM_SdlStartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        sdl::SdlPlatform platform(offscreenConfig());
        engine::SqliteKeyValueStore store(":memory:");
        if (!startPlatform(platform, store)) {
            state.SkipWithError("the SDL platform could not start offscreen");
            return;
        }
        Global::resetInstanceForTests();
        AppDelegate delegate;
        delegate.setSeed(7);
        delegate.run();
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        engine::Director::getInstance()->reset();
        engine::installServices({});
        Global::resetInstanceForTests();
    }
}
BENCHMARK(BM_SdlStartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
