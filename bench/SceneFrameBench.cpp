// One frame of the battle screen on the headless backend (the game's update,
// the battle step, the node tree drawn into the recording renderer): the
// ordinary battle as the finger plays it, and the same with every slot kept
// busy; one frame of the unlock list while it scrolls; and the start-up of the
// whole game to its first frame (delegate, save load, first screen with its
// pictures read from the asset folder). Each reports the heap allocations of
// its steady frames (counted by replacing the global allocation functions),
// the battle's busy slots, and its time as a multiple of the frame copy
// measured in the same run.

#include <benchmark/benchmark.h>

#include "Data/Global.h"
#include "bench/BenchScenes.h"
#include "bench/Calibration.h"
#include "engine/Director.h"
#include "jni/AppDelegate.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "support/CountingAllocator.h"
#include "util/MyUtil.h"

namespace {

using countingAllocator::allocations;
using countingAllocator::counting;

enum class Screen { Battle, BusyBattle, ScrollingList };

const char* sceneOf(Screen screen) {
    return screen == Screen::ScrollingList ? "locklist" : bench::battleSceneName();
}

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
    }
}

void frameBench(benchmark::State& state, Screen screen) {
    headless::HeadlessPlatform platform(bench::assetDir());
    engine::SqliteKeyValueStore store(":memory:");
    platform.setStore(&store);
    platform.install();
    Global::resetInstanceForTests();
    MyUtil::initRand(2026);
    Global::instance()->saveData.doLoad();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(SceneRegistry::make(sceneOf(screen)));
    int frame = 0;
    // Past the character selection and the first arrivals.
    for (; frame < 600; ++frame) {
        drive(screen, frame, director);
        platform.step();
    }
    long busy = 0;
    allocations = 0;
    bench::CopyRatio ratio;
    ratio.begin();
    for (auto _ : state) {
        counting = true;
        drive(screen, frame++, director);
        platform.step();
        counting = false;
        busy += bench::busySlots(director);
    }
    ratio.end(state);
    using C = benchmark::Counter;
    state.counters["allocs_per_frame"] =
        C(static_cast<double>(allocations.load()), C::kAvgIterations);
    if (screen != Screen::ScrollingList) {
        state.counters["busy_slots"] = C(static_cast<double>(busy), C::kAvgIterations);
    }
    director->reset();
    Global::resetInstanceForTests();
}

void BM_HeadlessBattleFrame(benchmark::State& s) {
    frameBench(s, Screen::Battle);
}
void BM_HeadlessBusyBattleFrame(benchmark::State& s) {
    frameBench(s, Screen::BusyBattle);
}
void BM_HeadlessScrollingListFrame(benchmark::State& s) {
    frameBench(s, Screen::ScrollingList);
}
BENCHMARK(BM_HeadlessBattleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessBusyBattleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessScrollingListFrame)->Unit(benchmark::kMicrosecond);

void BM_StartupToFirstFrame(benchmark::State& state) {
    bench::CopyRatio ratio;
    ratio.begin();
    for (auto _ : state) {
        headless::HeadlessPlatform platform(bench::assetDir());
        engine::SqliteKeyValueStore store(":memory:");
        platform.setStore(&store);
        platform.install();
        Global::resetInstanceForTests();
        AppDelegate delegate;
        delegate.setSeed(7);
        delegate.run();
        platform.step();
        benchmark::DoNotOptimize(engine::Director::getInstance()->getRunningScene());
        engine::Director::getInstance()->reset();
        Global::resetInstanceForTests();
    }
    ratio.end(state);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
