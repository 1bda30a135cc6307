// Time and heap allocations of one battle step with all 22 slots busy
// (minor enemies and projectiles topped up before every step, the finger
// pulling and releasing, hits and kills happening). Allocations are counted
// by replacing the global allocation functions; they must stay at 0.

#include <benchmark/benchmark.h>

#include "Data/BattleDataManager.h"
#include "Data/Global.h"
#include "bench/Calibration.h"
#include "support/CountingAllocator.h"
#include "support/FullBattleScript.h"

namespace {

using countingAllocator::allocations;
using countingAllocator::counting;

// No services are installed: sounds go through Global::playSound and stop
// there, so the figure is the simulation's own.
void BM_BattleStep(benchmark::State& state) {
    Global::instance();
    BattleDataManager mgr;
    FullBattleScript script(mgr);
    script.start(2026);
    for (int i = 0; i < 300; ++i) {
        script.refill();
        script.step();
    }
    long busy = 0;
    allocations = 0;
    bench::CopyRatio ratio;
    ratio.begin();
    for (auto _ : state) {
        counting = true;
        script.refill();
        script.step();
        counting = false;
        for (const CharaData& c : mgr.charaData) busy += c.charaId != CHARA_NONE;
        benchmark::ClobberMemory();
    }
    ratio.end(state);
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocations.load()),
                                                           benchmark::Counter::kAvgIterations);
    state.counters["busy_slots"] =
        benchmark::Counter(static_cast<double>(busy), benchmark::Counter::kAvgIterations);
    state.counters["kills"] = static_cast<double>(mgr.killNum);
}
BENCHMARK(BM_BattleStep);

}  // namespace

BENCHMARK_MAIN();
