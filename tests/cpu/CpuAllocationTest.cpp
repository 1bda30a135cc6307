// Battle steps with CPU control on must not touch the heap: this suite
// replaces the global allocation functions with counting ones and plays a
// CPU battle for every kind that has a behaviour while counting.

#include <gtest/gtest.h>

#include "Data/BattleDataManager.h"
#include "battle/BattleTestEnv.h"
#include "engine/Services.h"
#include "support/CountingAllocator.h"
#include "support/CountingAudio.h"
#include "support/CpuBattle.h"

namespace {

using countingAllocator::allocations;
using countingAllocator::counting;

class CpuAllocationTest : public BattleTestEnv {
protected:
    void SetUp() override {
        BattleTestEnv::SetUp();
        // Sounds stay on, through a service that records nothing: the step
        // hands constant paths over as views and must not allocate for them.
        engine::Services s = engine::services();
        s.audio = &silent;
        engine::installServices(s);
    }
    CountingAudio silent;
};

TEST_F(CpuAllocationTest, counterSeesAnAllocation) {
    // A zero below would prove nothing if the counter could not count.
    allocations = 0;
    counting = true;
    int* p = new int(7);
    counting = false;
    delete p;
    EXPECT_EQ(allocations.load(), 1);
}

TEST_F(CpuAllocationTest, cpuBattleStepsAllocateNothingForAnyKind) {
    for (const CpuBattle::KindCase& c : CpuBattle::kindCases()) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " launch " << c.launch);
        BattleDataManager mgr;
        CpuBattle battle(mgr);
        battle.start(CpuBattle::setupFor(c), 500 + static_cast<long>(c.kind));
        for (int i = 0; i < 100; ++i) battle.step();  // the singleton and first-use state
        allocations = 0;
        counting = true;
        for (int i = 0; i < 600; ++i) battle.step();
        counting = false;
        EXPECT_EQ(allocations.load(), 0);
    }
}

}  // namespace
