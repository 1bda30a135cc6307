// One frame of the battle screen on the headless backend (the game's update,
// the battle step, the node tree drawn into the recording renderer), and the
// start-up of the whole game to its first frame (delegate, save load, first
// screen with its pictures read from the asset folder).

#include <benchmark/benchmark.h>

#include "Data/Global.h"
#include "bench/BenchScenes.h"
#include "engine/Director.h"
#include "jni/AppDelegate.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "util/MyUtil.h"

namespace {

void BM_HeadlessBattleFrame(benchmark::State& state) {
    headless::HeadlessPlatform platform(bench::assetDir());
    engine::SqliteKeyValueStore store(":memory:");
    platform.setStore(&store);
    platform.install();
    Global::resetInstanceForTests();
    MyUtil::initRand(2026);
    Global::instance()->saveData.doLoad();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(SceneRegistry::make(bench::battleSceneName()));
    int frame = 0;
    // Past the character selection and the first arrivals.
    for (; frame < 600; ++frame) {
        bench::fingerAt(frame, director);
        platform.step();
    }
    for (auto _ : state) {
        bench::fingerAt(frame++, director);
        platform.step();
    }
    director->reset();
    Global::resetInstanceForTests();
}
BENCHMARK(BM_HeadlessBattleFrame)->Unit(benchmark::kMicrosecond);

void BM_StartupToFirstFrame(benchmark::State& state) {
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
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
