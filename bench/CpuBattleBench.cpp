// Time and heap allocations of one battle step with CPU control on for every
// side: the rival or minor enemies or projectiles of each kind that has a
// behaviour, against a CPU-driven player, the kinds taken in turn. The
// allocations are counted by replacing the global allocation functions; they
// must stay at 0 per step.

#include <benchmark/benchmark.h>

#include "Data/BattleDataManager.h"
#include "Data/Global.h"
#include "bench/Calibration.h"
#include "support/CountingAllocator.h"
#include "support/CpuBattle.h"

namespace {

using countingAllocator::allocations;
using countingAllocator::counting;

constexpr int kStepsPerKind = 2000;
constexpr int kWarmUpSteps = 100;

// Steps the battles of every kind case placed at `place` in turn. No
// services are installed: sounds stop at Global::playSound, so the figures
// are the simulation's own.
void stepKinds(benchmark::State& state, CpuBattle::Place place) {
    Global::instance();
    BattleDataManager mgr;
    CpuBattle battle(mgr);
    const auto& cases = CpuBattle::kindCases();
    size_t next = 0;
    auto startNext = [&] {
        while (cases[next % cases.size()].place != place) ++next;
        const CpuBattle::KindCase& c = cases[next % cases.size()];
        battle.start(CpuBattle::setupFor(c), 2026 + static_cast<long>(next));
        for (int i = 0; i < kWarmUpSteps; ++i) battle.step();
        ++next;
    };
    startNext();

    long busySlots = 0;
    long kinds = 1;
    allocations = 0;
    for (auto _ : state) {
        if (battle.stepNo >= kStepsPerKind + kWarmUpSteps) {
            state.PauseTiming();
            startNext();
            ++kinds;
            state.ResumeTiming();
        }
        counting = true;
        battle.step();
        counting = false;
        for (const CharaData& c : mgr.charaData) busySlots += c.charaId != CHARA_NONE;
        benchmark::ClobberMemory();
    }
    // The step as a multiple of the copy comes from its own time (bench.sh),
    // the kinds started between them being left out of that time.
    state.counters["copy_us"] = bench::copyNanos() * 1e-3;
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocations.load()),
                                                           benchmark::Counter::kAvgIterations);
    state.counters["busy_slots"] =
        benchmark::Counter(static_cast<double>(busySlots), benchmark::Counter::kAvgIterations);
    state.counters["kinds"] = static_cast<double>(kinds);
}

void BM_CpuBattleStepRival(benchmark::State& state) {
    stepKinds(state, CpuBattle::Place::RIVAL);
}
void BM_CpuBattleStepZako(benchmark::State& state) {
    stepKinds(state, CpuBattle::Place::ZAKO);
}
void BM_CpuBattleStepBullets(benchmark::State& state) {
    stepKinds(state, CpuBattle::Place::BULLET);
}

BENCHMARK(BM_CpuBattleStepRival);
BENCHMARK(BM_CpuBattleStepZako);
BENCHMARK(BM_CpuBattleStepBullets);

}  // namespace
BENCHMARK_MAIN();
