// Frames of the busiest screens drawn by the SDL backend: the battle as the
// finger plays it and the same with every slot busy (the busy slots are
// reported), the unlock list while it scrolls, and the title, on SDL's
// software renderer (offscreen, no display) and on an accelerated one (when
// a display gives one, e.g. Xvfb with Mesa), 400 x 600. Every figure comes
// with the cost of copying one 400 x 600 RGBA frame measured in the same run,
// so that machines compare; also the start-up to the first drawn frame.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "bench/BenchScenes.h"
#include "bench/Calibration.h"
#include "engine/Director.h"
#include "engine/Services.h"
#include "jni/AppDelegate.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "util/MyUtil.h"

namespace {

using bench::copyNanos;
using bench::kFrameBytes;
using bench::threadSeconds;

void BM_CopyOneFrame(benchmark::State& state) {
    std::vector<unsigned char> from(kFrameBytes, 7);
    std::vector<unsigned char> to(kFrameBytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_CopyOneFrame)->Unit(benchmark::kMicrosecond);

enum class Kind { Software, Accelerated };
enum class Screen { Battle, BusyBattle, ScrollingList, Title };

sdl::SdlPlatformConfig configFor(Kind kind) {
    sdl::SdlPlatformConfig config;
    config.assetDir = bench::assetDir();
    config.language = "en";
    config.offscreen = kind == Kind::Software;
    config.audio = false;
    config.scale = 2;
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

const char* sceneOf(Screen screen) {
    switch (screen) {
        case Screen::Battle:
        case Screen::BusyBattle:
            return bench::battleSceneName();
        case Screen::ScrollingList:
            return "locklist";
        case Screen::Title:
            break;
    }
    return "title";
}

// One frame's input and upkeep for the screen measured.
void drive(Screen screen, int frame, engine::Director* director) {
    switch (screen) {
        case Screen::BusyBattle:
            bench::fillBattle(director);
            bench::fingerAt(frame, director);
            break;
        case Screen::Battle:
            bench::fingerAt(frame, director);
            break;
        case Screen::ScrollingList:
            bench::scrollAt(frame, director);
            break;
        case Screen::Title:
            break;
    }
}

void frameBench(benchmark::State& state, Kind kind, Screen screen) {
    // Frames as fast as they come: no waiting for the screen's refresh.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (kind == Kind::Accelerated && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display, so no accelerated renderer (run under xvfb-run)");
        return;
    }
    // An offscreen run before leaves its driver choice behind in SDL's hints.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    sdl::SdlPlatform platform(configFor(kind));
    engine::SqliteKeyValueStore store(":memory:");
    if (!startPlatform(platform, store)) {
        std::fprintf(stderr, "SdlFrameBench: the SDL platform could not start (%s)\n",
                     SDL_GetError());
        state.SkipWithError("the SDL platform could not start");
        return;
    }
    if (kind == Kind::Accelerated && !platform.renderer().batching()) {
        std::fprintf(stderr, "SdlFrameBench: no accelerated renderer (%s)\n", SDL_GetError());
        state.SkipWithError("the display gives no accelerated renderer");
        return;
    }
    Global::resetInstanceForTests();
    MyUtil::initRand(2026);
    Global::instance()->saveData.doLoad();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(SceneRegistry::make(sceneOf(screen)));
    int frame = 0;
    // Past the arrivals and first loads, so the frames measured are steady.
    for (; frame < 600; ++frame) {
        drive(screen, frame, director);
        director->mainLoop(1.0f / 60.0f);
    }
    double calls = 0, blended = 0, filled = 0, uploads = 0, busy = 0;
    const auto wall0 = std::chrono::steady_clock::now();
    const double cpu0 = threadSeconds();
    for (auto _ : state) {
        drive(screen, frame++, director);
        director->mainLoop(1.0f / 60.0f);
        const sdl::SdlRenderer::FrameStats& s = platform.renderer().lastFrameStats();
        calls += s.drawCalls;
        blended += static_cast<double>(s.pixelsBlended);
        filled += static_cast<double>(s.pixelsFilled);
        uploads += s.textureUploads;
        busy += bench::busySlots(director);
    }
    const double cpu = threadSeconds() - cpu0;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double frames =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    using C = benchmark::Counter;
    state.counters["draw_calls"] = C(calls, C::kAvgIterations);
    state.counters["px_blended"] = C(blended, C::kAvgIterations);
    state.counters["px_filled"] = C(filled, C::kAvgIterations);
    state.counters["uploads"] = C(uploads, C::kAvgIterations);
    if (screen == Screen::Battle || screen == Screen::BusyBattle) {
        state.counters["busy_slots"] = C(busy, C::kAvgIterations);
    }
    // A frame as a multiple of the calibration copy: the whole frame, and
    // the main thread's own share (an accelerated renderer draws on others).
    const double copy = copyNanos() * 1e-9;
    state.counters["copy_us"] = copy * 1e6;
    state.counters["frame_x_copy"] = wall / frames / copy;
    state.counters["main_us"] = cpu / frames * 1e6;
    state.counters["main_x_copy"] = cpu / frames / copy;
    director->reset();
    engine::installServices({});
    Global::resetInstanceForTests();
}

void BM_SdlSoftwareBattleFrame(benchmark::State& s) {
    frameBench(s, Kind::Software, Screen::Battle);
}
void BM_SdlSoftwareBusyBattleFrame(benchmark::State& s) {
    frameBench(s, Kind::Software, Screen::BusyBattle);
}
void BM_SdlSoftwareScrollingListFrame(benchmark::State& s) {
    frameBench(s, Kind::Software, Screen::ScrollingList);
}
void BM_SdlSoftwareTitleFrame(benchmark::State& s) {
    frameBench(s, Kind::Software, Screen::Title);
}
void BM_SdlAcceleratedBattleFrame(benchmark::State& s) {
    frameBench(s, Kind::Accelerated, Screen::Battle);
}
void BM_SdlAcceleratedBusyBattleFrame(benchmark::State& s) {
    frameBench(s, Kind::Accelerated, Screen::BusyBattle);
}
void BM_SdlAcceleratedScrollingListFrame(benchmark::State& s) {
    frameBench(s, Kind::Accelerated, Screen::ScrollingList);
}
void BM_SdlAcceleratedTitleFrame(benchmark::State& s) {
    frameBench(s, Kind::Accelerated, Screen::Title);
}
// A fixed count, so repetitions aggregate alike whatever the renderer.
BENCHMARK(BM_SdlSoftwareBattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_SdlSoftwareBusyBattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_SdlSoftwareScrollingListFrame)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_SdlSoftwareTitleFrame)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_SdlAcceleratedBattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_SdlAcceleratedBusyBattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_SdlAcceleratedScrollingListFrame)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_SdlAcceleratedTitleFrame)->Unit(benchmark::kMicrosecond)->Iterations(400);

void BM_SdlStartupToFirstFrame(benchmark::State& state) {
    bench::CopyRatio ratio;
    ratio.begin();
    for (auto _ : state) {
        sdl::SdlPlatform platform(configFor(Kind::Software));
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
    ratio.end(state);
}
BENCHMARK(BM_SdlStartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
